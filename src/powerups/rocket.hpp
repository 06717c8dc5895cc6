#pragma once
// A projectile power-up: a copy of the rocket on the kart is fired, detaches, and runs along the ground
// under its own gravity toward a target speed, turning its "up" to the ground's slope. It ends on hitting
// a wall (layer 11) or after 6 s of game time; a fired copy is then parked for the next firing. Karts it touches react
// in their own collision handling (knocked away when it is explosive). A seeker rocket steers toward the firing kart's
// followTarget. Heavy, drag, reverse and fire balls fly the same way and act on karts by their kind.
#include <glm/glm.hpp>

#include "platform/physics/physics_types.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/particle_system.hpp"
#include "vehicles/power_up_effects.hpp"

namespace tricircuit {

class Rocket : public PowerUpEffects {
public:
    // Designer fields
    bool isSeekerMissle = false;                         // steer toward parentCar->followTarget
    engine::ParticleSystem* hitEffect = nullptr;         // played when the rocket hits a wall
    float launchHeight = 0.0f, startSpeed = 0.0f;        // not read by the flight
    float targetSpeed = 0.0f;                            // m/s the propulsion aims at; 0 or less: no propulsion
    bool inheritKartSpeed = true;                        // start with the firing kart's velocity
    bool maintainKartSpeed = true;                       // not read by the flight
    float accel = 10.0f;                                 // 1/s: acceleration per m/s of speed shortfall
    bool moveInAir = false;                              // steer and propel off the ground too
    float gravityAdd = -10.0f;                           // m/s2 along currentGravityDir every step
    glm::vec3 gravityDir{0.0f, 1.0f, 0.0f};              // the "up" restored in the air
    bool inheritKartGravity = false;                     // not read by the flight
    bool gravityIsGroundNormal = false;                  // on the ground, the ground's normal is "up"
    bool resetGravityDirInAir = true;                    // in the air, gravityDir is "up"
    float forwardFriction = 0.0f, sideFriction = 10.0f;  // not read by the flight
    float maxFallSpeed = 20.0f;                          // m/s of fall above which braking starts
    float fallSpeedDecel = 10.0f;                        // 1/s: braking per m/s of excess fall speed
    engine::LayerMask groundMask = 1;                    // layers that count as ground
    float groundCheckDistance = 1.0f;                    // m, the ground ray
    float homingAccuracy = 10.0f;                        // 1/s, the seeker's turning rate
    bool prioritizeKartsInFront = true;                  // not read by the flight
    float minHomingAngle = 0.0f, maxHomingDist = 30.0f;  // not read by the flight
    bool useLineOfSight = true;                          // not read by the flight
    engine::LayerMask lineOfSightMask = 1;               // not read by the flight
    bool findTargetWhileActive = true;                   // not read by the flight

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void DeclareFields(engine::FieldSet& f) override;

    void EnablePower() override;
    void DisablePower() override;

    // Read-only views of the flight, for tests.
    bool flying() const { return enableShoot; }
    bool isGrounded() const { return grounded; }
    const glm::vec3& gravityDirection() const { return currentGravityDir; }
    const glm::vec3& direction() const { return moveDir; }

    void Park();  // a spent copy back to its original, switched off

private:
    engine::Routine EndRoutine();
    void End(float delay);

    // Run-time state
    engine::Rigidbody* rb = nullptr;
    bool enableShoot = false;
    glm::vec3 moveDir{0.0f, 0.0f, 1.0f};
    glm::vec3 currentGravityDir{0.0f, 1.0f, 0.0f};
    bool grounded = false;
    glm::vec3 groundNormal{0.0f, 1.0f, 0.0f}, groundPoint{0.0f};
    engine::GameObject* projectile = nullptr;  // the rocket's own object, once fired
};

}  // namespace tricircuit
