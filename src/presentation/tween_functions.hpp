#pragma once
// Tween calls that designers bind to UI and animation events: RotateObject spins an object endlessly
// about its local x axis (a wheel or a coin on a menu card).
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class TweenFunctions : public engine::Component {
public:
    static constexpr float kTurnSeconds = 2.5f;

    // Adds a turn of -360 degrees about the object's local x axis every 2.5 s, linear, for ever; each
    // lap starts again from the rotation the object had when the call came.
    void RotateObject(engine::GameObject* objectToRotate);
    void DeclareFields(engine::FieldSet& f) override;

private:
    // Designer calls name the object by its path from the scene roots.
    void RotateObjectAt(std::string path);
};

}  // namespace tricircuit
