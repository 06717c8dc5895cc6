#pragma once
// The primary pointer of the showroom controls: the first touch, else the left mouse button.
#include <glm/glm.hpp>

#include <limits>

#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"

namespace tricircuit::PrimaryPointer {

inline bool Held() { return engine::Input::touchCount() > 0 || engine::Input::GetMouseButton(0); }

inline bool PressedThisFrame() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
    return engine::Input::GetMouseButtonDown(0);
}

// Pixels from the bottom-left corner.
inline glm::vec2 Position() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
    return engine::Input::mousePosition();
}

// The ray from the main camera through the pointer; false without a camera.
inline bool Ray(const engine::Engine& engine, glm::vec3& origin, glm::vec3& direction) {
    const engine::Camera* camera = engine::Camera::main(engine);
    if (!camera) return false;
    const glm::vec2 pointer = Position();
    origin = camera->transform().position();
    direction = glm::normalize(camera->ScreenToWorldPoint({pointer.x, pointer.y, 1.0f}) - origin);
    return true;
}

// What that ray meets first, without a distance limit, among the given layers.
inline bool Cast(const engine::Engine& engine, engine::LayerMask layers, engine::RaycastHit& hit) {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(engine);
    glm::vec3 origin, direction;
    return physics && Ray(engine, origin, direction) &&
           physics->Raycast(origin, direction, hit, std::numeric_limits<float>::infinity(), layers);
}

}  // namespace tricircuit::PrimaryPointer
