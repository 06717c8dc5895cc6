#pragma once
// A camera that turns smoothly toward one object and glides toward another (intro fly-bys, podiums).
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

// Turns `from` toward `to` by at most maxDegrees; rotations closer than about 0.1 degree count as equal.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

class CamFollow : public engine::Component {
public:
    // Designer fields
    engine::GameObject* lookat = nullptr;
    engine::GameObject* moveto = nullptr;
    float lookspeed = 40.0f;  // degrees per second
    float movespeed = 4.0f;   // share of the remaining distance per second

    void LateUpdate() override;
    void DeclareFields(engine::FieldSet& f) override {
        f("lookat", lookat)("moveto", moveto)("lookspeed", lookspeed)("movespeed", movespeed);
    }
};

}  // namespace tricircuit
