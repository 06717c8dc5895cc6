/*
 * Binds a follower's own rigid body to a target body and copies the target's position, and
 * optionally its velocity, onto it. Bind needs both bodies in this follower's world; until it
 * succeeds, Follow does nothing.
 */
#include "platform/physics/body_follower.hpp"

#include "platform/core/engine.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/physics_world_state.hpp"
#include "platform/physics/rigidbody.hpp"

namespace engine {

void BodyFollower::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Of(engine())) w->AddFollower(this);
}

void BodyFollower::OnDisable() {
    if (world_) world_->RemoveFollower(this);
}

void BodyFollower::Bind() {
    Unbind();
    Rigidbody* own = gameObject()->GetComponent<Rigidbody>();
    if (!own || own->world_ != world_ || !target || target->world_ != world_ || own == target) return;
    body_ = own;
    boundTarget_ = target;
    if (shareForces) body_->forceTarget_ = boundTarget_;
}

// Raises followersToBind so the world knows a binding is due, and takes back the force redirection
// before the body pointer is lost.
void BodyFollower::Unbind() {
    if (world_) world_->state().followersToBind = true;
    if (body_) body_->forceTarget_ = nullptr;
    body_ = nullptr;
    boundTarget_ = nullptr;
}

void BodyFollower::Follow() {
    if (!body_ || !boundTarget_ || !body_->inWorld_ || !boundTarget_->inWorld_) return;
    btRigidBody& own = *body_->body_;
    const btRigidBody& followed = *boundTarget_->body_;
    // Starting from the own pose keeps the follower's rotation; only the origin is replaced.
    btTransform pose = own.getWorldTransform();
    pose.setOrigin(followed.getWorldTransform().getOrigin() + ToBt(offset));
    own.setWorldTransform(pose);
    own.setInterpolationWorldTransform(pose);
    if (matchVelocity) own.setLinearVelocity(followed.getLinearVelocity());
}

}  // namespace engine
