#pragma once
// Tweens: values, vectors and rotations driven over a duration with easing and loops, in real time (the
// global time scale does not slow them, so menus animate while the race is paused). The UI layer adds
// slider-value and anchored-position helpers on top of these.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/tween/easing.hpp"

namespace engine {

class GameObject;
class TweenEngine;

enum class LoopType { Restart, Yoyo, Incremental };

using TweenId = std::uint64_t;

// Settings of a running tween, reached through the id it was started with.
class TweenHandle {
public:
    TweenHandle(TweenEngine& engine, TweenId id) : engine_(&engine), id_(id) {}
    TweenHandle& SetEase(Ease ease);
    // loops: how many times to play in all, -1 for ever.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetUseTimeScale(bool scaled);
    TweenHandle& OnComplete(std::function<void()> done);
    TweenId id() const { return id_; }

private:
    TweenEngine* engine_;
    TweenId id_;
};

class TweenEngine {
public:
    // Room for the tweens of a busy scene, so starting one takes no allocation.
    TweenEngine() {
        tweens_.reserve(256);
        added_.reserve(64);
    }
    TweenHandle Value(GameObject* owner, float from, float to, float duration, std::function<void(float)> set);
    TweenHandle Vector(GameObject* owner, glm::vec3 from, glm::vec3 to, float duration,
                       std::function<void(glm::vec3)> set);
    TweenHandle Rotation(GameObject* owner, glm::quat from, glm::quat to, float duration,
                         std::function<void(glm::quat)> set);
    // Moves and rotates an object's local transform.
    TweenHandle MoveLocal(GameObject* object, glm::vec3 to, float duration);
    TweenHandle RotateLocal(GameObject* object, glm::vec3 toEulerDegrees, float duration);

    void Cancel(TweenId id);
    void CancelAll(const GameObject* owner);
    bool IsTweening(const GameObject* owner) const;
    bool IsRunning(TweenId id) const;
    std::size_t count() const { return tweens_.size(); }

    // Advances every tween; realSeconds drives the unscaled ones, scaledSeconds the others.
    void Tick(float realSeconds, float scaledSeconds);

private:
    friend class TweenHandle;
    struct Tween {
        TweenId id;
        const GameObject* owner;
        float duration;
        float elapsed = 0.0f;
        float delay = 0.0f;
        Ease ease = Ease::Linear;
        int loops = 1;
        int loop = 0;
        LoopType loopType = LoopType::Restart;
        bool scaled = false;
        bool cancelled = false;
        // What is driven, from and to: the setter of its kind is the one set. Kept apart rather than
        // wrapped in one function of progress, which would not fit std::function's own storage and
        // take memory from the heap for every tween.
        enum class Kind { Value, Vector, Rotation } kind = Kind::Value;
        glm::quat from{1.0f, 0.0f, 0.0f, 0.0f}, to{1.0f, 0.0f, 0.0f, 0.0f};  // a value in x, a vector in xyz
        std::function<void(float)> setValue;
        std::function<void(glm::vec3)> setVector;
        std::function<void(glm::quat)> setRotation;
        std::function<void()> done;
        // Applies eased progress; the loop number lets incremental loops build on each other.
        void Apply(float eased, int loop) const;
    };
    Tween& Add(GameObject* owner, float duration, Tween::Kind kind);
    Tween* Get(TweenId id);

    std::vector<Tween> tweens_;
    std::vector<Tween> added_;
    TweenId nextId_ = 1;
    bool ticking_ = false;
};

}  // namespace engine
