#pragma once
// An AI kart: the same arcade model as the player's kart (a drive sphere pulled toward a target velocity,
// a body turned by torque and tilted to the ground), steered at the target point that its route tracker
// keeps ahead of it on the track's circuit. It brakes by the angle and distance to that point, collects
// power-ups and fires one 4 s after each pickup, and reacts to power-up hits like the player's kart.
// The pickups, firing, collisions and effects live in arcade_ai_vehicle_controller_events.cpp.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/audio_source.hpp"
#include "platform/core/fields.hpp"
#include "platform/math/animation_curve.hpp"
#include "platform/physics/physic_material.hpp"
#include "platform/physics/physics_types.hpp"
#include "platform/physics/rigidbody.hpp"
#include "vehicles/ai_values.hpp"
#include "vehicles/car_attributes.hpp"
#include "vehicles/controller.hpp"
#include "vehicles/kart_motion.hpp"
#include "vehicles/surface_type.hpp"

namespace engine {
class PhysicsWorld;
}

namespace tricircuit {

class PowerHit;
class PowerUpEffects;
class WaypointProgressTracker;

class ArcadeAiVehicleController : public Controller {
public:
    // Designer fields
    MovementMode movementMode = MovementMode::Velocity;
    groundCheck GroundCheck = groundCheck::rayCast;
    engine::LayerMask drivableSurface = 0;  // layers that count as ground
    float gravity = 7.0f;                   // extra downward pull while airborne
    float forceamount = 0.0f;               // knock-back scale of explosive hits
    float MaxSpeed = 0.0f;                  // m/s target speed, then the environment's preset
    float accelaration = 0.0f;              // how fast the speed approaches its target, then preset
    float turn = 0.0f;                      // steering strength
    engine::Rigidbody* rb = nullptr;        // the drive sphere (with a SphereCollider)
    engine::Rigidbody* carBody = nullptr;   // the kart body; its axes are the kart's
    engine::AnimationCurve frictionCurve;   // dynamic friction by sideways speed / 100
    engine::AnimationCurve turnCurve;       // steering factor by speed / MaxSpeed; also the steering response
    engine::PhysicMaterial* frictionMaterial = nullptr;  // the drive sphere's, rewritten every step
    engine::GameObject* BodyMesh = nullptr;              // the visible body, tilted for show
    std::vector<engine::GameObject*> FrontWheels = std::vector<engine::GameObject*>(2);  // steered pivots
    std::vector<engine::GameObject*> RearWheels = std::vector<engine::GameObject*>(2);
    float BodyTilt = 0.0f;  // degrees of roll at most, 0..10
    engine::AudioSource* engineSound = nullptr;
    float minPitch = 0.5f;  // 0..1
    float MaxPitch = 1.5f;  // 1..3
    engine::AudioSource* SkidSound = nullptr;
    std::vector<AIValues> environmentPresets;  // speed and lane per environment
    int maxPowerCount = 1;                     // most power-ups held at once
    engine::GameObject* target = nullptr;      // the point steered at; the route tracker moves it
    float brakeAngle = 30.0f;                  // degrees off the target above which a fast kart brakes

    // Run-time state
    engine::RaycastHit hit;       // the last ground test
    glm::vec3 carVelocity{0.0f};  // m/s in the kart body's axes (x sideways, z forward)
    CarAttributes* carAttributes = nullptr;
    float TurnAI = 1.0f;   // steering command, -1..1
    float SpeedAI = 1.0f;  // throttle command
    float brakeAI = 0.0f;  // 1 brake, 0 none, -1 back off
    int currentNode = 0;
    float distanceFromWaypoint = 0.0f;  // m
    std::string carName;
    SurfaceType* currentSurface = nullptr;    // set by the AI skid marks
    const Terrain* currentTerrain = nullptr;  // set by the AI skid marks; an entry of carAttributes->surfaces
    engine::GameObject* EffectToactive = nullptr;
    PowerUpEffects* collidedPower = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void DeclareFields(engine::FieldSet& f) override;

    // Called by the level loader when gameplay starts: the environment's speed and lane preset.
    virtual void PresetValues();
    // The ground test; fills hit.
    virtual bool grounded();

    void ResetCar();
    void DisableBoost();
    void EnableRandomPower();
    void EnablePower();
    void HeavyBallSlowDown() override;
    void DragBallSlowdown() override;
    void OnFire() override;
    void ReverseControls() override;

    // Read-only views of the private state, for the run report and tests.
    float desiredTurningValue() const { return desiredTurning; }
    bool getHitValue() const { return getHit; }
    const GroundTestMemo& groundTest() const { return groundMemo; }  // this step's ground under the kart
    float normalSpeedValue() const { return normalSpeed; }
    engine::GameObject* lastActivePosValue() const { return lastActivePos; }
    const std::vector<PowerUpEffects*>& activatedPowersValue() const { return activatedPowers; }
    int currentPowerIndexValue() const { return currentPowerIndex; }
    engine::GameObject* projectileValue() const { return projectile; }
    int powerupsFired() const { return firedCount; }
    int hitsTaken() const { return hitCount; }
    int resets() const { return resetCount; }

private:
    void Visuals();
    void Sounds();
    void SteeringDecision();
    void Drive();
    bool Ready();
    void Effect(PowerUpType kind);
    engine::Routine EffectRoutine(float seconds);
    engine::Routine FiringRoutine();
    engine::Routine HideAfter(engine::GameObject* object, float seconds);
    engine::Routine ShowAfter(engine::GameObject* object, float seconds);
    void KnockAway(const glm::vec3& force);

    // Run-time state
    engine::PhysicsWorld* physics = nullptr;
    WaypointProgressTracker* tracker = nullptr;   // the own route tracker, if any
    engine::GameObject* lastActivePos = nullptr;  // reset point: the last waypoint trigger passed
    float radius = 0.0f;                          // m, the drive sphere's collider
    glm::vec3 origin{0.0f};                       // start of the last ground cast
    GroundTestMemo groundMemo;                    // the ground test of this step, asked again by skid points
    float desiredTurning = 0.0f;                  // degrees, unsigned angle to the target
    std::vector<engine::GameObject*> nodes;       // the level's waypoints
    int distanceOffset = 5;                       // look-ahead in waypoints
    std::vector<PowerHit*> powerEffectMeshes;
    bool getHit = false;        // knocked away: the physics step is skipped
    int currentPowerIndex = 0;  // power-ups collected since the list was last emptied
    int randomIndex = 0, randomPowerActive = 0;
    std::vector<PowerUpEffects*> powerUps;         // the kart's power-up objects
    std::vector<PowerUpEffects*> activatedPowers;  // collected, not yet fired
    engine::GameObject* projectile = nullptr;      // the last fired projectile copy
    float normalSpeed = 0.0f;                      // the acceleration to restore after a boost or effect
    bool reportedMisconfiguration = false;
    int firedCount = 0, hitCount = 0, resetCount = 0;  // for the run report
    StuckWatch stuck;                                  // puts the kart back when it gets nowhere
    float wheelSpin = 0.0f;                            // rad, the wheels' roll about their axles
};

}  // namespace tricircuit
