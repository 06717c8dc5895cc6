#pragma once
// A showroom turntable: keeps its model spinning and turns it further while the player drags. The drag
// step is bound by the designer to a pointer event of the showroom's touch area.
#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class RotateObjectOnTouch : public engine::Component {
public:
    // Designer fields
    float rotatespeed = 5.0f;      // a drag step turns by rotatespeed x frame time x 30 degrees
    float autoRotateSpeed = 2.0f;  // spin: 30 x autoRotateSpeed degrees per second

    // Run-time state
    glm::vec2 prev{0.0f};   // pointer position at the previous drag step
    glm::vec2 delta{0.0f};  // pointer movement since then

    // One drag step while the primary pointer is held: only the sign of the horizontal movement counts.
    void begin();

    // Turns the model about its up axis (keys and pads turn it this way).
    void Turn(float degrees);

    void Update() override;
    void DeclareFields(engine::FieldSet& f) override;
};

}  // namespace tricircuit
