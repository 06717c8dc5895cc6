/*
 * Runs a Bullet rigid body behind a scene component. Awake creates the body, OnEnable and
 * OnDisable take it in and out of the physics world, and ApplySettings carries changed fields over
 * by comparing them with the copies it last applied. Velocities, forces and poses go straight to
 * the body, which is also what their getters read. Until Awake has run, those getters answer from
 * the transform or with zero, whereas ApplySettings and ApplyMass need the body to exist.
 */
#include "platform/physics/rigidbody.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/physics/body_follower.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/physics_world_state.hpp"

namespace engine {
namespace {

constexpr float kMinimumMass = 1e-4f;  // kg; Bullet takes 0 for "static"

// One multiplier per axis, 0 for frozen and 1 for free: FreezePositionY alone gives (1, 0, 1) for
// linear motion and (1, 1, 1) for angular.
btVector3 FactorsOf(RigidbodyConstraints c, bool linear) {
    const auto free = [c](RigidbodyConstraints flag) { return HasFlag(c, flag) ? 0.0f : 1.0f; };
    if (linear)
        return {free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                free(RigidbodyConstraints::FreezePositionZ)};
    return {free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
            free(RigidbodyConstraints::FreezeRotationZ)};
}

// Bullet damps by (1 - L)^dt; this L gives velocity *= 1 - drag * dt per step.
float BulletDamping(float drag, float dt) {
    // Drag 2 at a step of 0.02 s keeps 0.96 per step, so L = 1 - 0.96^50, about 0.87. Once drag *
    // dt reaches 1, keep stays at 0 and the body stops, where a negative factor would reverse it.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    if (dt <= 0.0f) return 0.0f;
    return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Rigidbody::Rigidbody() = default;
// Members are destroyed after this body runs, so the world lets go of the Bullet body while body_
// still holds it.
Rigidbody::~Rigidbody() {
    if (world_) world_->RemoveBody(this);
}

void Rigidbody::DeclareFields(FieldSet& f) {
    f("mass", mass)("drag", drag)("angularDrag", angularDrag)("useGravity", useGravity);
    f("isKinematic", isKinematic)("constraints", constraints)("collisionDetectionMode", collisionDetectionMode);
    f("maxAngularVelocity", maxAngularVelocity)("inertiaTensor", inertiaTensor);
    f("interpolation", interpolation);
}

void Rigidbody::Awake() {
    // No motion state and no shape yet: without a motion state Bullet does not fetch the pose, so
    // it is set by hand below.
    btRigidBody::btRigidBodyConstructionInfo info(std::max(mass, kMinimumMass), nullptr, nullptr);
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserIndex(static_cast<int>(BulletOwner::Body));
    body_->setUserPointer(this);
    body_->setUserIndex2(static_cast<int>(BulletMotion::Dynamic));
    // Karts at rest must answer a velocity write at once; nothing here sleeps.
    body_->forceActivationState(DISABLE_DEACTIVATION);
    body_->setSleepingThresholds(0.0f, 0.0f);
    body_->setFriction(0.6f);
    body_->setWorldTransform(ToBt(transform().position(), transform().rotation()));
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
}

void Rigidbody::Prepare() {
    if (PhysicsWorld* w = PhysicsWorld::Of(engine())) w->Prepare(this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Of(engine())) w->AddBody(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(this);
}

// A field of zero or less means "not set" and falls back to the world's default, or to 7 rad/s
// outside a world.
float Rigidbody::effectiveMaxAngularVelocity() const {
    if (maxAngularVelocity > 0.0f) return maxAngularVelocity;
    return world_ ? world_->defaultMaxAngularVelocity() : 7.0f;
}

glm::vec3 Rigidbody::velocity() const { return body_ ? ToGlm(body_->getLinearVelocity()) : glm::vec3(0.0f); }
glm::vec3 Rigidbody::angularVelocity() const { return body_ ? ToGlm(body_->getAngularVelocity()) : glm::vec3(0.0f); }

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (!body_) return;
    body_->setLinearVelocity(ToBt(v));
    ZeroFrozenAxes();
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (!body_) return;
    glm::vec3 capped = w;
    const float cap = effectiveMaxAngularVelocity();
    const float len = glm::length(capped);
    // Scales the whole vector, so the spin keeps its axis: (0, 14, 0) under a cap of 7 becomes (0,
    // 7, 0).
    if (len > cap) capped *= cap / len;
    body_->setAngularVelocity(ToBt(capped));
    ZeroFrozenAxes();
}

glm::vec3 Rigidbody::position() const {
    return body_ ? ToGlm(body_->getWorldTransform().getOrigin()) : transform().position();
}
glm::quat Rigidbody::rotation() const {
    return body_ ? ToGlm(body_->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::SetPosition(const glm::vec3& p) {
    transform().SetPosition(p);
    if (!body_) return;
    btTransform t = body_->getWorldTransform();
    t.setOrigin(ToBt(p));
    body_->setWorldTransform(t);
    // Moving both transforms makes this a jump without speed. Bullet derives a kinematic body's
    // velocity from the gap between them: 5 m within a 0.02 s step would count as 250 m/s.
    body_->setInterpolationWorldTransform(t);
    syncedPosition_ = transform().position();
}

void Rigidbody::SetRotation(const glm::quat& q) {
    transform().SetRotation(q);
    if (!body_) return;
    btTransform t = body_->getWorldTransform();
    // GLM normalizes a zero quaternion to the identity, so the body gets a valid rotation even
    // then; the transform above receives q as given.
    t.setRotation(ToBt(glm::normalize(q)));
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    syncedRotation_ = transform().rotation();
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    if (!body_) return glm::vec3(0.0f);
    // Bullet wants the offset from the centre of mass in world axes and adds spin cross offset.
    // Moving at (0, 0, 10) with spin (0, 2, 0), a point 1 m along +x has velocity (0, 0, 8).
    return ToGlm(body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getCenterOfMassPosition()));
}

// Bullet divides by the mass, so the two modes that ignore mass multiply by it first, with the
// same lower limit as ApplyMass: an acceleration of 3 on 200 kg becomes a force of 600.
glm::vec3 Rigidbody::ScaledForce(const glm::vec3& f, ForceMode mode) const {
    switch (mode) {
        case ForceMode::Acceleration: return f * std::max(mass, kMinimumMass);
        case ForceMode::VelocityChange: return f * std::max(mass, kMinimumMass);
        default: return f;
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // Forwarding comes before this body's own checks, so a kinematic body, or one without a Bullet
    // body, still passes the force on.
    if (forceTarget_) {
        forceTarget_->AddForce(force, mode);
        return;
    }
    if (!body_ || isKinematic) return;
    body_->activate(true);
    // Force and Acceleration add up in Bullet and act over the step; the other modes change the
    // velocity at once.
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        body_->applyCentralForce(ToBt(ScaledForce(force, mode)));
    else body_->applyCentralImpulse(ToBt(ScaledForce(force, mode)));
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!body_ || isKinematic) return;
    body_->activate(true);
    btVector3 t = ToBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // An angular acceleration (or change) independent of the inertia: scale by the inertia tensor.
        const btMatrix3x3& invInertia = body_->getInvInertiaTensorWorld();
        // Bullet will multiply the torque by the inverse inertia, so multiplying by the inertia
        // here cancels it: with 0.4 about an axis, 5 becomes a torque of 2 and turns back into 5.
        // A body with no inverse inertia, such as a kinematic one's zero matrix, cannot be
        // inverted and gets the identity.
        btMatrix3x3 inertia = invInertia.determinant() != 0.0f ? invInertia.inverse() : btMatrix3x3::getIdentity();
        t = inertia * t;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) body_->applyTorque(t);
    else body_->applyTorqueImpulse(t);
}

void Rigidbody::AddRelativeTorque(const glm::vec3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    // A kinematic body with a force target goes on: AddForce hands over the push, then AddTorque
    // returns at its own kinematic check.
    if (!body_ || (isKinematic && !forceTarget_)) return;
    const glm::vec3 arm = worldPoint - position();
    AddForce(force, mode);
    AddTorque(glm::cross(arm, force),
              mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? ForceMode::Force : mode);
}

void Rigidbody::ZeroFrozenAxes() {
    if (!body_ || constraints == RigidbodyConstraints::None) return;
    // Once applied, the constraints' factors are the body's own.
    const bool applied = constraints == appliedConstraints_;
    // While a change of constraints still waits for ApplySettings, the body holds the old factors,
    // so the new ones are worked out from the field.
    const btVector3 lin = applied ? body_->getLinearFactor() : FactorsOf(constraints, true);
    const btVector3 ang = applied ? body_->getAngularFactor() : FactorsOf(constraints, false);
    body_->setLinearVelocity(body_->getLinearVelocity() * lin);
    body_->setAngularVelocity(body_->getAngularVelocity() * ang);
}

// Chooses the inertia in order: a non-zero inertiaTensor, then the shape's own, then a solid
// ball's 2/5 * m * r^2, which for 0.5 m is 0.1 * m.
void Rigidbody::ApplyMass() {
    const float m = std::max(mass, kMinimumMass);
    btVector3 inertia(0, 0, 0);
    if (inertiaTensor != glm::vec3(0.0f)) {
        inertia = ToBt(inertiaTensor);
    } else if (shape_ && !colliders_.empty()) {
        shape_->calculateLocalInertia(m, inertia);
    } else {
        inertia = btVector3(0.1f, 0.1f, 0.1f) * m;  // a ball of 0.5 m when there is no shape
    }
    // Zero mass gives a zero inverse mass, so forces and contacts cannot move a kinematic body.
    if (isKinematic) body_->setMassProps(0.0f, btVector3(0, 0, 0));
    else body_->setMassProps(m, inertia);
    // setMassProps changes only the local inertia; this turns it into the world tensor that
    // AddTorque reads.
    body_->updateInertiaTensor();
    // A body as hard to turn about every axis (a ball, the karts' bodies) feels no gyroscopic torque:
    // spin times inertia points along the spin. Bullet works it out for every body every step unless
    // told otherwise.
    const bool even = inertia.x() == inertia.y() && inertia.y() == inertia.z();
    const int gyroscopic = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    body_->setFlags(even ? body_->getFlags() & ~gyroscopic : body_->getFlags() | gyroscopic);
    // Stores the field, not the limited m: with a mass of 0, a stored 1e-4 would differ from it at
    // each ApplySettings and redo this work.
    appliedMass_ = mass;
    appliedInertia_ = inertiaTensor;
}

void Rigidbody::ApplySettings(float step) {
    if (isKinematic != appliedKinematic_) {
        int flags = body_->getCollisionFlags();
        if (isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        else flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
        body_->setCollisionFlags(flags);
        body_->setUserIndex2(static_cast<int>(isKinematic ? BulletMotion::Kinematic : BulletMotion::Dynamic));
        for (Collider* c : colliders_)
            if (c->object_) c->object_->setUserIndex2(body_->getUserIndex2());
        appliedKinematic_ = isKinematic;
        // Drops the velocity Bullet derived from the kinematic motion, so the body starts its
        // dynamic life at rest.
        if (!isKinematic) {
            body_->setLinearVelocity(btVector3(0, 0, 0));
            body_->setAngularVelocity(btVector3(0, 0, 0));
        }
        ApplyMass();
        // Bullet sorts a body into its moving or its resting list when it is added; a body switched
        // between kinematic and dynamic is added again, or it stays where it was put.
        if (inWorld_ && world_) {
            btDiscreteDynamicsWorld& w = world_->state().world;
            // Group and mask are read before the removal, which destroys the proxy that holds
            // them.
            const btBroadphaseProxy* proxy = body_->getBroadphaseHandle();
            const int group = proxy ? proxy->m_collisionFilterGroup : 0,
                      mask = proxy ? proxy->m_collisionFilterMask : 0;
            w.removeRigidBody(body_.get());
            w.addRigidBody(body_.get(), group, mask);
        }
    }
    if (mass != appliedMass_ || inertiaTensor != appliedInertia_) ApplyMass();
    // The step counts as a setting too, since L depends on it: drag 2 needs about 0.870 at 0.02 s
    // but 0.867 at 0.01 s.
    if (drag != appliedDrag_ || angularDrag != appliedAngularDrag_ || step != appliedStep_) {
        body_->setDamping(BulletDamping(drag, step), BulletDamping(angularDrag, step));
        appliedDrag_ = drag;
        appliedAngularDrag_ = angularDrag;
        appliedStep_ = step;
    }
    // Outside the world this runs at each call, changed or not, so the body takes up the gravity
    // current at that time.
    if (useGravity != appliedGravity_ || !inWorld_) {
        if (useGravity) {
            body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body_->setGravity(world_ ? ToBt(world_->gravity()) : btVector3(0, -9.81f, 0));
        } else {
            // Zero gravity alone would not last: Bullet gives a dynamic body the world's gravity
            // when it is added, unless this flag is set.
            body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body_->setGravity(btVector3(0, 0, 0));
        }
        appliedGravity_ = useGravity;
    }
    if (constraints != appliedConstraints_) {
        body_->setLinearFactor(FactorsOf(constraints, true));
        body_->setAngularFactor(FactorsOf(constraints, false));
        // Recorded before ZeroFrozenAxes, which then reads the factors just set. That call is
        // needed because the factors limit new pushes but leave a velocity already on a frozen
        // axis.
        appliedConstraints_ = constraints;
        ZeroFrozenAxes();
    }
    if (static_cast<int>(collisionDetectionMode) != appliedDetection_) {
        if (collisionDetectionMode == CollisionDetectionMode::Continuous && shape_) {
            btVector3 centre;
            btScalar radius = 0.0f;
            shape_->getBoundingSphere(centre, radius);
            // Bullet sweeps a sphere along the path once a step's motion exceeds the threshold. A
            // bounding radius of 0.5 m gives a threshold of 0.25 m and a swept radius of 0.45 m; a
            // threshold of 0 turns the sweep off.
            body_->setCcdMotionThreshold(radius * 0.5f);
            body_->setCcdSweptSphereRadius(radius * 0.9f);
        } else {
            body_->setCcdMotionThreshold(0.0f);
        }
        appliedDetection_ = static_cast<int>(collisionDetectionMode);
    }
}

}  // namespace engine
