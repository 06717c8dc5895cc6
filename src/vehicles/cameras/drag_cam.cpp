#include "vehicles/cameras/drag_cam.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"

namespace tricircuit {

namespace {
constexpr float kRestX = -2.2f;  // m, where the camera settles when let go
}

void DragCam::Start() {
    if (const engine::Camera* main = engine::Camera::main(engine())) initpos = main->transform().position();
}

void DragCam::Update() {
    const glm::vec2 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        dragOrigin = glm::vec3(pointer, 0.0f);
        return;
    }
    engine::Transform& t = transform();
    glm::vec3 position = t.position();
    if (engine::Input::GetMouseButton(0)) {
        const engine::Camera* main = engine::Camera::main(engine());
        if (!main) return;
        // Past a limit the camera ignores drags until it springs back inside; it is not clamped.
        if (position.x < leftLimit || position.x > rightLimit) return;
        const glm::vec3 drag = main->ScreenToViewportPoint(glm::vec3(pointer, 0.0f) - dragOrigin);
        position.x += drag.x * dragSpeed;
    } else {
        xValue = glm::mix(position.x, kRestX, std::clamp(2.0f * engine().time.deltaTime, 0.0f, 1.0f));
        position.x = xValue;
    }
    t.SetPosition(position);
}

}  // namespace tricircuit
