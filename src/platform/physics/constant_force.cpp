/*
 * Finds the object's body on enabling and registers with the physics world, which as a friend can
 * call the private Apply to add the non-zero forces and torques; disabling unregisters and drops
 * the body.
 */
#include "platform/physics/constant_force.hpp"

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace engine {

void ConstantForce::OnEnable() {
    body_ = gameObject()->GetComponent<Rigidbody>();
    if (!body_) {
        Log::Warning("ConstantForce on '" + gameObject()->Path() + "' has no Rigidbody on its object");
        return;
    }
    if (PhysicsWorld* w = PhysicsWorld::Of(engine())) w->AddConstantForce(this);
}

void ConstantForce::OnDisable() {
    // Enabling without a body or a physics world registers nothing, hence the check.
    if (world_) world_->RemoveConstantForce(this);
    body_ = nullptr;
}

void ConstantForce::Apply() {
    // The body can be switched off while this component stays enabled, so its state is checked at
    // each call.
    if (!body_ || !body_->isActiveAndEnabled()) return;
    if (force != glm::vec3(0.0f)) body_->AddForce(force);
    if (relativeForce != glm::vec3(0.0f)) body_->AddRelativeForce(relativeForce);
    if (torque != glm::vec3(0.0f)) body_->AddTorque(torque);
    if (relativeTorque != glm::vec3(0.0f)) body_->AddRelativeTorque(relativeTorque);
}

}  // namespace engine
