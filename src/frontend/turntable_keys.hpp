#pragma once
// The showroom's turntable by keys and pads: Q and E (or a game-pad's left and right shoulder) held
// turn the car while one of the garage panels that show it is open, as a drag over it does.
#include <memory>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/input/input_action.hpp"

namespace tricircuit {

class RotateObjectOnTouch;

class TurntableKeys : public engine::Component {
public:
    // Designer fields
    RotateObjectOnTouch* turntable = nullptr;
    std::vector<engine::GameObject*> panels;  // the panels that show the turntable
    float turnSpeed = 120.0f;                 // degrees per second while a key is held

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void DeclareFields(engine::FieldSet& f) override;

private:
    std::unique_ptr<engine::InputAction> left_, right_;
};

}  // namespace tricircuit
