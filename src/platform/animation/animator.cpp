/*
 * Awake records each target's rest pose; every Update restores those poses and then layers the
 * weighted motions on top in list order. Several motions can therefore share a target and blend.
 */
#include "platform/animation/animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"

namespace engine {

void Animator::SetBool(const std::string& name, bool value) { values_[name] = value; }

bool Animator::GetBool(const std::string& name) const {
    auto it = values_.find(name);
    return it != values_.end() && it->second;
}

void Animator::Awake() {
    // emplace keeps a value set before Awake, while the names in on are forced to true afterwards.
    for (const std::string& p : parameters) values_.emplace(p, false);
    for (const std::string& p : on) values_[p] = true;
    weights_.assign(motions.size(), 0.0f);
    for (const AnimatorMotion& m : motions)
        if (m.target)
            rest_.emplace(m.target, Rest{m.target->transform.localPosition, m.target->transform.localRotation});
}

void Animator::Update() {
    const float dt = engine().time.deltaTime;
    time_ += dt;
    // Motions add to the current pose, so without this reset their turns and offsets would pile up
    // frame after frame.
    for (auto& [target, rest] : rest_) {
        GameObject* t = const_cast<GameObject*>(target);
        t->transform.localPosition = rest.position;
        t->transform.localRotation = rest.rotation;
    }
    // With blendTime 0.25 and a 0.05 s frame the step is 0.2, so a full blend takes five frames.
    const float step = blendTime > 0.0f ? dt / blendTime : 1.0f;
    for (std::size_t i = 0; i < motions.size(); ++i) {
        const AnimatorMotion& m = motions[i];
        float& w = weights_[i];
        w = std::clamp(w + (GetBool(m.parameter) ? step : -step), 0.0f, 1.0f);
        if (w <= 0.0f || !m.target) continue;
        const float swing = m.rate > 0.0f ? std::sin((time_ * m.rate + m.phase) * 6.2831853f) : 1.0f;
        // Normalising a zero axis would give NaN, so x stands in.
        const glm::vec3 axis = glm::length(m.axis) > 0.0f ? glm::normalize(m.axis) : glm::vec3(1, 0, 0);
        Transform& t = m.target->transform;
        t.localRotation = t.localRotation * glm::angleAxis(glm::radians(m.degrees * swing * w), axis);
        t.localPosition += m.offset * w;
    }
}

}  // namespace engine
