#pragma once
// Pushes the rigid body of its object every physics step with a fixed force and torque.
#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class ConstantForce : public Component {
public:
    // Designer fields
    glm::vec3 force{0.0f};           // N, world axes
    glm::vec3 relativeForce{0.0f};   // N, the body's own axes
    glm::vec3 torque{0.0f};          // N m, world axes
    glm::vec3 relativeTorque{0.0f};  // N m, the body's own axes

    void OnEnable() override;
    void OnDisable() override;
    void DeclareFields(FieldSet& f) override {
        f("force", force)("relativeForce", relativeForce)("torque", torque)("relativeTorque", relativeTorque);
    }

private:
    friend class PhysicsWorld;
    void Apply();

    // Run-time state
    PhysicsWorld* world_ = nullptr;
    Rigidbody* body_ = nullptr;
};

}  // namespace engine
