#pragma once
// Keeps the rigid body of its object on another body: after every step the follower is put at the
// target's position (plus an offset) with the target's velocity, while it keeps turning by its own
// torques. This holds a kart's body on its drive sphere without a joint, so the sphere's speed is not
// shared with a heavy body and nothing stretches on impacts. The follower hears the target's contacts
// and hands its linear forces to the target, as a rigid joint would.
#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class BodyFollower : public Component {
public:
    // Designer fields
    Rigidbody* target = nullptr;
    glm::vec3 offset{0.0f};     // m, world axes, from the target's position
    bool matchVelocity = true;  // take the target's velocity too
    bool shareContacts = true;  // trigger and collision events of the target reach this object
    bool shareForces = true;    // linear forces added to the follower go to the target

    Rigidbody* body() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;
    void DeclareFields(FieldSet& f) override {
        f("target", target)("offset", offset)("matchVelocity", matchVelocity)("shareContacts", shareContacts);
        f("shareForces", shareForces);
    }

private:
    friend class PhysicsWorld;
    // Finds the own body and the target once both are simulated.
    void Bind();
    void Unbind();
    // After every step: onto the target.
    void Follow();

    // Run-time state
    PhysicsWorld* world_ = nullptr;
    Rigidbody* body_ = nullptr;
    Rigidbody* boundTarget_ = nullptr;
};

}  // namespace engine
