#pragma once
// Turns its object endlessly about its local up axis, `val` degrees every second (spinning pickups,
// trophies, showroom turntables), while the object is active. The turn is for the eye alone (nothing
// that collides or plays turns with it): a run that draws no frame leaves the object standing.
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class RotateAnim : public engine::Component {
public:
    // Designer fields
    float val = 90.0f;                          // degrees per turn step of 1 s
    engine::GameObject* rotatePivot = nullptr;  // kept for designers; the object itself turns

    void OnEnable() override { Step(); }
    void OnDisable() override;
    void DeclareFields(engine::FieldSet& f) override { f("val", val)("rotatePivot", rotatePivot); }

    // std::fmod(degrees, 360), to the bit.
    static float WithinATurn(float degrees);

private:
    void Step();
    glm::quat start_{1.0f, 0.0f, 0.0f, 0.0f};  // the rotation the turn started from
};

}  // namespace tricircuit
