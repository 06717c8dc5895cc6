/*
 * Shifts the rig along its local x axis by the pointer's distance from where it was pressed, and
 * eases it back to kRestX while nothing is held.
 */
#include "garage/drag_camera.hpp"

#include <algorithm>

#include "garage/primary_pointer.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"

namespace tricircuit {

void DragCamera::DeclareFields(engine::FieldSet& f) {
    f("dragSpeed", dragSpeed)("leftLimit", leftLimit)("rightLimit", rightLimit);
    f.Operation("SetDrag", &DragCamera::SetDrag);
}

void DragCamera::Start() {
    if (engine::Camera* camera = engine::Camera::main(engine())) initpos = camera->transform().position();
    isDrag = true;
}

void DragCamera::Update() {
    if (!isDrag) return;
    engine::Transform& t = transform();
    // The press frame just records the origin; moving on it would use the origin of the previous
    // drag.
    if (PrimaryPointer::PressedThisFrame()) {
        dragOrigin = glm::vec3(PrimaryPointer::Position(), 0.0f);
        return;
    }
    glm::vec3 position = t.localPosition;
    if (!PrimaryPointer::Held()) {
        // At 60 frames per second this covers 1/30 of the remaining way per frame. The clamp stops
        // a frame longer than half a second from overshooting.
        const float k = std::clamp(2.0f * engine().time.deltaTime, 0.0f, 1.0f);
        xValue = position.x + (kRestX - position.x) * k;
        t.localPosition = {xValue, position.y, position.z};
        return;
    }
    engine::Camera* camera = engine::Camera::main(engine());
    if (!camera) return;
    const glm::vec3 v = camera->ScreenToViewportPoint(glm::vec3(PrimaryPointer::Position(), 0.0f) - dragOrigin);
    // The offset is measured from the press, so the rig keeps moving while the pointer stays away.
    if (position.x >= leftLimit && position.x <= rightLimit) t.localPosition.x += v.x * dragSpeed;
}

}  // namespace tricircuit
