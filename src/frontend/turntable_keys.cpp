/*
 * Turns the showroom car while a turn key or shoulder button is held, using input actions that are
 * enabled and disabled together with the component.
 */
#include "frontend/turntable_keys.hpp"

#include "garage/rotate_object_on_touch.hpp"
#include "platform/core/engine.hpp"

namespace tricircuit {

void TurntableKeys::DeclareFields(engine::FieldSet& f) {
    f("turntable", turntable)("panels", panels)("turnSpeed", turnSpeed);
}

void TurntableKeys::OnEnable() {
    // The actions are built on the first enable and then kept, so enabling again adds no second
    // set of bindings.
    if (!left_) {
        left_ = std::make_unique<engine::InputAction>("TurnLeft", engine::InputActionType::Button);
        left_->AddBinding("<Keyboard>/q");
        left_->AddBinding("<Gamepad>/leftShoulder");
        right_ = std::make_unique<engine::InputAction>("TurnRight", engine::InputActionType::Button);
        right_->AddBinding("<Keyboard>/e");
        right_->AddBinding("<Gamepad>/rightShoulder");
    }
    left_->Enable();
    right_->Enable();
}

void TurntableKeys::OnDisable() {
    if (left_) left_->Disable();
    if (right_) right_->Disable();
}

void TurntableKeys::Update() {
    if (!turntable || !left_) return;
    // Right minus left gives 1, -1 or 0, so holding both cancels out and ends the update here.
    const float way = (right_->IsPressed() ? 1.0f : 0.0f) - (left_->IsPressed() ? 1.0f : 0.0f);
    if (way == 0.0f) return;
    bool shown = false;
    for (const engine::GameObject* panel : panels) shown = shown || (panel && panel->activeInHierarchy());
    if (shown) turntable->Turn(way * turnSpeed * engine().time.deltaTime);
}

}  // namespace tricircuit
