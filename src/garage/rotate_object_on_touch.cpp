/*
 * Update spins the object every frame and begin adds a drag step on top; both go through Turn, so
 * a drag speeds up or counters the spin.
 */
#include "garage/rotate_object_on_touch.hpp"

#include <glm/gtc/quaternion.hpp>

#include "garage/primary_pointer.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"

namespace tricircuit {

void RotateObjectOnTouch::DeclareFields(engine::FieldSet& f) {
    f("rotatespeed", rotatespeed)("autoRotateSpeed", autoRotateSpeed);
    f.Operation("begin", &RotateObjectOnTouch::begin);
}

void RotateObjectOnTouch::Turn(float degrees) {
    engine::Transform& t = transform();
    // About the negative of the object's own up axis, taken in world space.
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), -t.up());
    // The axis is in world space, so the turn multiplies from the left. Normalising stops rounding
    // errors building up over many frames.
    t.SetRotation(glm::normalize(turn * t.rotation()));
}

// At 0.02 s per frame and autoRotateSpeed 2 this is 1.2 degrees.
void RotateObjectOnTouch::Update() { Turn(engine().time.deltaTime * 30.0f * autoRotateSpeed); }

void RotateObjectOnTouch::begin() {
    if (!PrimaryPointer::Held()) return;
    const glm::vec2 position = PrimaryPointer::Position();
    delta = position - prev;
    Turn((delta.x >= 0.0f ? rotatespeed : -rotatespeed) * engine().time.deltaTime * 30.0f);
    prev = position;
}

}  // namespace tricircuit
