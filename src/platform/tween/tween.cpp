/*
 * Runs tweens stored by value: the start methods fill an entry through Add, a TweenHandle adjusts
 * it by id, and Tick advances it and calls its setter through Apply. Setters and completion
 * callbacks may start or cancel tweens during a Tick, so new ones wait in added_ and cancelled
 * ones are only marked until the loop has ended. Entries can move in memory, so outside code holds
 * ids, not pointers.
 */
#include "platform/tween/tween.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"

namespace engine {

// Looks the tween up by id on every call. Once the tween has been removed, the call does nothing.
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* t = engine_->Get(id_)) t->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto* t = engine_->Get(id_)) {
        // 0 plays once, like 1; a negative count never meets the end test in Tick.
        t->loops = loops == 0 ? 1 : loops;
        t->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto* t = engine_->Get(id_)) t->delay = seconds;
    return *this;
}
TweenHandle& TweenHandle::SetUseTimeScale(bool scaled) {
    if (auto* t = engine_->Get(id_)) t->scaled = scaled;
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> done) {
    if (auto* t = engine_->Get(id_)) t->done = std::move(done);
    return *this;
}

TweenEngine::Tween& TweenEngine::Add(GameObject* owner, float duration, Tween::Kind kind) {
    Tween t{};
    t.id = nextId_++;
    t.owner = owner;
    t.duration = std::max(duration, 0.0f);
    t.kind = kind;
    // Growing tweens_ during a Tick could move the entry Tick is working on. The returned
    // reference is good only until the next Add.
    auto& list = ticking_ ? added_ : tweens_;
    list.push_back(std::move(t));
    return list.back();
}

TweenEngine::Tween* TweenEngine::Get(TweenId id) {
    for (auto* list : {&tweens_, &added_})
        for (Tween& t : *list)
            if (t.id == id) return &t;
    return nullptr;
}

void TweenEngine::Tween::Apply(float e, int loop) const {
    switch (kind) {
        // Completed loops count as whole extra progress: from 2 to 5 at e = 0.5 in loop 1 gives 2
        // + 3 * 1.5 = 6.5. Tick passes a loop above 0 only for Incremental.
        case Kind::Value: setValue(from.x + (to.x - from.x) * (e + loop)); break;
        case Kind::Vector: {
            const glm::vec3 a(from.x, from.y, from.z), b(to.x, to.y, to.z);
            setVector(a + (b - a) * (e + loop));
            break;
        }
        case Kind::Rotation: {
            glm::quat step = glm::slerp(from, to, e);
            // Repeats the whole turn once per completed loop: a 90 degree turn at e = 0.5 in loop
            // 2 gives 45 + 180 = 225 degrees.
            for (int i = 0; i < loop; ++i) step = (to * glm::inverse(from)) * step;
            setRotation(step);
            break;
        }
    }
}

TweenHandle TweenEngine::Value(GameObject* owner, float from, float to, float duration,
                               std::function<void(float)> set) {
    Tween& t = Add(owner, duration, Tween::Kind::Value);
    t.from.x = from;
    t.to.x = to;
    t.setValue = std::move(set);
    return TweenHandle(*this, t.id);
}

TweenHandle TweenEngine::Vector(GameObject* owner, glm::vec3 from, glm::vec3 to, float duration,
                                std::function<void(glm::vec3)> set) {
    Tween& t = Add(owner, duration, Tween::Kind::Vector);
    // glm::quat takes w first, so the vector lands in x, y and z, where Apply reads it.
    t.from = glm::quat(0.0f, from.x, from.y, from.z);
    t.to = glm::quat(0.0f, to.x, to.y, to.z);
    t.setVector = std::move(set);
    return TweenHandle(*this, t.id);
}

TweenHandle TweenEngine::Rotation(GameObject* owner, glm::quat from, glm::quat to, float duration,
                                  std::function<void(glm::quat)> set) {
    Tween& t = Add(owner, duration, Tween::Kind::Rotation);
    t.from = from;
    t.to = to;
    t.setRotation = std::move(set);
    return TweenHandle(*this, t.id);
}

// The start position is read now, not when a delay ends. The setter keeps the raw pointer, so the
// object's tweens must be cancelled before it is destroyed.
TweenHandle TweenEngine::MoveLocal(GameObject* object, glm::vec3 to, float duration) {
    return Vector(object, object->transform.localPosition, to, duration,
                  [object](glm::vec3 v) { object->transform.localPosition = v; });
}

TweenHandle TweenEngine::RotateLocal(GameObject* object, glm::vec3 toEulerDegrees, float duration) {
    return Rotation(object, object->transform.localRotation, QuatFromEuler(toEulerDegrees), duration,
                    [object](glm::quat q) { object->transform.localRotation = q; });
}

// Does not call the completion callback. The entry stays in its list, marked, until a Tick erases
// it.
void TweenEngine::Cancel(TweenId id) {
    if (auto* t = Get(id)) t->cancelled = true;
}

void TweenEngine::CancelAll(const GameObject* owner) {
    for (auto* list : {&tweens_, &added_})
        for (Tween& t : *list)
            if (t.owner == owner) t.cancelled = true;
}

bool TweenEngine::IsTweening(const GameObject* owner) const {
    for (auto* list : {&tweens_, &added_})
        for (const Tween& t : *list)
            if (t.owner == owner && !t.cancelled) return true;
    return false;
}

bool TweenEngine::IsRunning(TweenId id) const {
    for (auto* list : {&tweens_, &added_})
        for (const Tween& t : *list)
            if (t.id == id && !t.cancelled) return true;
    return false;
}

void TweenEngine::Tick(float realSeconds, float scaledSeconds) {
    ticking_ = true;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = tweens_[i];
        if (t.cancelled) continue;
        float dt = t.scaled ? scaledSeconds : realSeconds;
        // Time left over from the delay counts as play: a delay of 0.3 and a step of 0.5 leave 0.2
        // seconds.
        if (t.delay > 0.0f) {
            const float used = std::min(t.delay, dt);
            t.delay -= used;
            dt -= used;
            if (t.delay > 0.0f) continue;
        }
        t.elapsed += dt;
        bool finished = false;
        // A long frame may complete several loops; each completed loop lands exactly on its end value.
        while (t.duration <= 0.0f || t.elapsed >= t.duration) {
            const bool backwards = t.loopType == LoopType::Yoyo && (t.loop % 2 == 1);
            const int inc = t.loopType == LoopType::Incremental ? t.loop : 0;
            t.Apply(backwards ? 0.0f : 1.0f, inc);
            t.loop++;
            if (t.loops >= 0 && t.loop >= t.loops) {
                finished = true;
                break;
            }
            t.elapsed = t.duration <= 0.0f ? 0.0f : t.elapsed - t.duration;
            if (t.duration <= 0.0f) break;
        }
        if (finished) {
            // Marked before the callback runs, so IsRunning already returns false for this tween
            // inside it.
            t.cancelled = true;
            if (auto done = std::move(t.done)) done();
            continue;
        }
        const float p = std::clamp(t.elapsed / t.duration, 0.0f, 1.0f);
        const bool backwards = t.loopType == LoopType::Yoyo && (t.loop % 2 == 1);
        const int inc = t.loopType == LoopType::Incremental ? t.loop : 0;
        // Yoyo reverses progress before easing, so the way back retraces the same curve.
        tweens_[i].Apply(Evaluate(t.ease, backwards ? 1.0f - p : p), inc);
    }
    ticking_ = false;
    // The waiting tweens join after the loop, so they first advance on the next Tick.
    std::erase_if(tweens_, [](const Tween& t) { return t.cancelled; });
    for (Tween& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
}

}  // namespace engine
