#pragma once
// An optional spring for one wheel point: while the race runs it pushes the vehicle body up at its own
// position in proportion to how far the ground ray is compressed, plus a damper on the compression speed.
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/physics/rigidbody.hpp"

namespace tricircuit {

class Suspension2 : public engine::Component {
public:
    // Designer fields
    engine::Rigidbody* vehicleBody = nullptr;  // the body pushed
    float wheelRadius = 0.5f;                  // m
    float suspensionDistanceConstant = 1.0f;   // m, rest length of the spring
    float springConstant = 30000.0f;           // N/m
    float damperConstant = 4000.0f;            // N s/m

    // Run-time state
    float previousSuspensionDistance = 0.0f;  // m
    float currentSuspensionDistance = 0.0f;   // m
    float springVelocity = 0.0f;              // m/s
    float springForce = 0.0f;                 // N
    float damperForce = 0.0f;                 // N

    void FixedUpdate() override;
    void DeclareFields(engine::FieldSet& f) override {
        f("vehicleBody", vehicleBody)("wheelRadius", wheelRadius)("suspensionDistanceConstant",
                                                                  suspensionDistanceConstant);
        f("springConstant", springConstant)("damperConstant", damperConstant);
    }
};

}  // namespace tricircuit
