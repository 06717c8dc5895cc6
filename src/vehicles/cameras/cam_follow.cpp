/*
 * Each LateUpdate turns the camera toward lookat by a limited angle, then moves it part of the way
 * to moveto; a null target skips its step.
 */
#include "vehicles/cameras/cam_follow.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"

namespace tricircuit {

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    // Opposite quaternions are the same rotation, hence abs; min keeps rounding above 1 from
    // making acos return NaN.
    const float dot = std::min(std::abs(glm::dot(from, to)), 1.0f);
    const float angle = dot > 0.999999f ? 0.0f : glm::degrees(std::acos(dot) * 2.0f);
    if (angle == 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

void CamFollow::LateUpdate() {
    const float dt = engine().time.deltaTime;
    engine::Transform& t = transform();
    if (lookat) {
        const glm::vec3 towards = lookat->transform.position() - t.position();
        // A near-zero direction cannot be normalized into a usable rotation.
        if (glm::dot(towards, towards) > 1e-10f) {
            const glm::quat target = glm::quatLookAtLH(glm::normalize(towards), glm::vec3(0, 1, 0));
            t.SetRotation(RotateTowards(t.rotation(), target, lookspeed * dt));
        }
    }
    if (moveto)
        t.SetPosition(glm::mix(t.position(), moveto->transform.position(), std::clamp(movespeed * dt, 0.0f, 1.0f)));
}

}  // namespace tricircuit
