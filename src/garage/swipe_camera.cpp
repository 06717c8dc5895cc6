/*
 * A press records the pointer and the object's position, and while it is held each frame eases the
 * object towards a target worked out from those two anchors. Releasing leaves the object where it
 * is, even if short of the target.
 */
#include "garage/swipe_camera.hpp"

#include <algorithm>

#include "garage/primary_pointer.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"

namespace tricircuit {

void SwipeCamera::Update() {
    engine::Transform& t = transform();
    if (PrimaryPointer::PressedThisFrame()) {
        hit_position = glm::vec3(PrimaryPointer::Position(), 0.0f);
        camera_position = t.position();
    }
    if (!PrimaryPointer::Held()) return;
    engine::Camera* camera = engine::Camera::main(engine());
    if (!camera) return;
    current_position = glm::vec3(PrimaryPointer::Position(), 0.0f);
    // Both points are taken at the object's distance, so the object keeps under the finger.
    const float depth = std::max(camera->WorldToViewportPoint(camera_position).z, camera->nearClipPlane);
    const glm::vec3 a = camera->ScreenToWorldPoint({current_position.x, current_position.y, depth});
    const glm::vec3 b = camera->ScreenToWorldPoint({hit_position.x, hit_position.y, depth});
    const glm::vec3 target = camera_position - (a - b);
    // A 0.016 s frame covers about 13% of the remaining way. The clamp stops frames longer than
    // 0.125 s from overshooting.
    const float k = std::clamp(8.0f * engine().time.deltaTime, 0.0f, 1.0f);
    t.SetPosition(t.position() + (target - t.position()) * k);
}

}  // namespace tricircuit
