/*
 * Flies a fired rocket from launch to its return. EnablePower makes the body dynamic, sets
 * enableShoot and starts the six-second routine; after that FixedUpdate applies gravity, probes
 * for ground, turns moveDir and drives the speed along it, in that order. The timer or a wall hit
 * calls DisablePower, which stops the body and puts it back on the kart, and End then parks a copy
 * or destroys anything else, after a wall hit with a delay for the effect. moveDir and
 * currentGravityDir carry the flight from one step to the next.
 */
#include "powerups/rocket.hpp"

#include <cfloat>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "powerups/power_up_end.hpp"
#include "vehicles/car_attributes.hpp"

namespace tricircuit {

namespace {

constexpr int kWallLayer = 11;

glm::vec3 NormalisedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    // Dividing by a near-zero length would give NaN or huge values, so such a vector becomes zero,
    // which FixedUpdate checks for before using it as a direction.
    return length <= 1e-5f ? glm::vec3(0.0f) : v / length;
}

// Turns a unit direction toward another by a share of the angle between them.
glm::vec3 Slerp(const glm::vec3& from, const glm::vec3& to, float t) {
    // A near-zero vector has no angle to turn through, so it is blended linearly instead.
    if (glm::dot(from, from) < 1e-10f || glm::dot(to, to) < 1e-10f) return glm::mix(from, to, t);
    const glm::quat turn = glm::rotation(glm::normalize(from), glm::normalize(to));
    // Interpolating from the identity takes the share t of the full turn: with the directions 90
    // degrees apart and t = 0.2, the result is turned by 18 degrees.
    return glm::slerp(glm::quat(1, 0, 0, 0), turn, t) * from;
}

}  // namespace

void Rocket::DeclareFields(engine::FieldSet& f) {
    PowerUpEffects::DeclareFields(f);
    f("isSeekerMissle", isSeekerMissle)("hitEffect", hitEffect)("launchHeight", launchHeight);
    f("startSpeed", startSpeed)("targetSpeed", targetSpeed)("inheritKartSpeed", inheritKartSpeed);
    f("maintainKartSpeed", maintainKartSpeed)("accel", accel)("moveInAir", moveInAir)("gravityAdd", gravityAdd);
    f("gravityDir", gravityDir)("inheritKartGravity", inheritKartGravity)("gravityIsGroundNormal",
                                                                          gravityIsGroundNormal);
    f("resetGravityDirInAir", resetGravityDirInAir)("forwardFriction", forwardFriction)("sideFriction", sideFriction);
    f("maxFallSpeed", maxFallSpeed)("fallSpeedDecel", fallSpeedDecel)("groundMask", groundMask);
    f("groundCheckDistance", groundCheckDistance)("homingAccuracy", homingAccuracy);
    f("prioritizeKartsInFront", prioritizeKartsInFront)("minHomingAngle", minHomingAngle);
    f("maxHomingDist", maxHomingDist)("useLineOfSight", useLineOfSight)("lineOfSightMask", lineOfSightMask);
    f("findTargetWhileActive", findTargetWhileActive);
    // The name must stay the same as the string End passes to Invoke.
    f.Operation("Park", &Rocket::Park);
}

void Rocket::Start() {
    if (parentCar) moveDir = parentCar->transform().forward();
}

void Rocket::EnablePower() {
    projectile = gameObject();
    rb = gameObject()->GetComponent<engine::Rigidbody>();
    if (rb) {
        rb->constraints = engine::RigidbodyConstraints::FreezeRotation;
        rb->isKinematic = false;
        // Leaving at the kart's own speed, so the kart does not run into the rocket it has just fired.
        if (inheritKartSpeed && parentCar && parentCar->carRigidBody)
            rb->SetVelocity(parentCar->carRigidBody->velocity());
    }
    if (auto* collider = gameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(true);
    enableShoot = true;
    StartCoroutine(EndRoutine());
}

engine::Routine Rocket::EndRoutine() {
    co_await engine::WaitForSeconds(6);
    DisablePower();
    End(0.0f);
}

// A fired copy goes back to its original for the next firing (switched off from outside this routine);
// anything else is destroyed as before.
void Rocket::End(float delay) {
    if (original()) Invoke("Park", delay);
    else engine().Destroy(gameObject(), delay);
}

void Rocket::Park() {
    // Drops any Park still waiting from a delayed End, so that it cannot park this copy again
    // later.
    CancelInvoke();
    // Undoes what a wall hit changed, so the next firing starts with the first child visible and
    // the effect hidden.
    if (gameObject()->childCount() > 0) gameObject()->GetChild(0)->SetActive(true);
    if (hitEffect) hitEffect->gameObject()->SetActive(false);
    if (!ParkCopy()) engine().Destroy(gameObject());
}

void Rocket::FixedUpdate() {
    if (!enableShoot || !rb) return;
    const float dt = engine().time.fixedDeltaTime;
    if (gameObject()->parent()) gameObject()->SetParent(nullptr, true);

    // A reference, so assigning g below updates currentGravityDir for the next step. It points up,
    // which is why a negative gravityAdd pulls the rocket down.
    glm::vec3& g = currentGravityDir;
    rb->AddForce(gravityAdd * g, engine::ForceMode::Acceleration);

    engine::RaycastHit ground;
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(engine());
    // The ray runs along the rocket's own down, from the up direction of the previous step, so it
    // can follow a slope. Without a physics world the rocket counts as airborne.
    grounded = physics && physics->Raycast(rb->position(), -g, ground, groundCheckDistance, groundMask,
                                           engine::QueryTriggerInteraction::Ignore);
    if (grounded) {
        groundNormal = ground.normal;
        groundPoint = ground.point;
        if (gravityIsGroundNormal) g = groundNormal;
    } else {
        groundNormal = {0.0f, 1.0f, 0.0f};
        if (resetGravityDirInAir) g = NormalisedOrZero(gravityDir);
    }

    const glm::vec3 v = rb->velocity();
    if (!grounded) {
        // Positive while the rocket moves against its up direction. Falling at 25 with
        // maxFallSpeed 20 and fallSpeedDecel 10 gives a braking acceleration of (25 - 20) * 10 =
        // 50.
        const float fall = -glm::dot(v, g);
        if (fall > maxFallSpeed)
            rb->AddForce(g * (fall - maxFallSpeed) * fallSpeedDecel, engine::ForceMode::Acceleration);
    }

    engine::GameObject* seek = parentCar ? parentCar->followTarget : nullptr;
    const bool steering = grounded || moveInAir;
    if (steering && isSeekerMissle && seek) {
        const glm::vec3 d = NormalisedOrZero(seek->transform.position() - rb->position());
        // Covers a share of the remaining angle per step: homingAccuracy 10 at a 0.02 s step gives
        // 0.2. The clamp keeps a large value from turning past the target.
        moveDir = Slerp(moveDir, d, std::clamp(homingAccuracy * dt, 0.0f, 1.0f));
    } else {
        // Removes the part of moveDir along g, so the rocket runs parallel to the ground: (0, 0.6,
        // 0.8) with g = (0, 1, 0) becomes (0, 0, 0.8), then (0, 0, 1).
        if (glm::dot(g, g) >= FLT_MIN) moveDir -= g * (glm::dot(moveDir, g) / glm::dot(g, g));
        moveDir = NormalisedOrZero(moveDir);
    }

    glm::vec3 fwd{0.0f, 0.0f, 1.0f};
    // A look rotation needs two non-zero vectors that are not parallel; otherwise fwd stays world
    // +Z. When it is built, fwd equals moveDir at unit length.
    if (glm::dot(moveDir, moveDir) > 1e-10f && glm::dot(g, g) > 1e-10f && glm::length(glm::cross(moveDir, g)) > 1e-5f)
        fwd = glm::quatLookAtLH(glm::normalize(moveDir), glm::normalize(g)) * glm::vec3(0.0f, 0.0f, 1.0f);
    const float F = glm::dot(v, fwd);
    if (steering && targetSpeed > 0.0f) {
        // The push shrinks as the speed nears the target and turns into braking above it: target
        // 40, speed 30 and accel 10 give 100, while speed 45 gives -50.
        rb->AddForce(fwd * (targetSpeed - F) * accel, engine::ForceMode::Acceleration);
        if (isSeekerMissle && seek) transform().LookAt(seek->transform.position());
    }
}

void Rocket::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || collision.gameObject->layer != kWallLayer) return;
    DisablePower();
    if (!hitEffect) return;
    if (gameObject()->childCount() > 0) gameObject()->GetChild(0)->SetActive(false);
    hitEffect->gameObject()->SetActive(true);
    hitEffect->Play();
    End(2.0f);
}

void Rocket::DisablePower() {
    enableShoot = false;
    if (rb) {
        rb->constraints = engine::RigidbodyConstraints::None;
        transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        // Both velocities are cleared while the body is still dynamic, before it turns kinematic.
        rb->SetVelocity(glm::vec3(0.0f));
        rb->SetAngularVelocity(glm::vec3(0.0f));
        rb->isKinematic = true;
    }
    // Back on the kart the spent rocket touches nothing: a kinematic body carried along inside another
    // kart would throw that kart far off the track.
    if (auto* collider = gameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    // Back to world up, so the slope of the last flight does not carry over into the next one.
    currentGravityDir = {0.0f, 1.0f, 0.0f};
    if (parentCar) {
        moveDir = parentCar->transform().forward();
        gameObject()->SetParent(parentCar->gameObject(), false);
        transform().localPosition = {0.0f, 0.0f, 4.5f};
        // Replaces the Euler angles set above, which therefore last only for a rocket without a
        // parentCar.
        transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    ResetPowerUpFields(*this);
    // The base frees the player's slot (nothing for an AI kart's rocket).
    PowerUpEffects::DisablePower();
}

}  // namespace tricircuit
