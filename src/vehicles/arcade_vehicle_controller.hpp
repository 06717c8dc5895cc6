#pragma once
// The player's kart: an arcade model that rolls on one drive sphere, whose velocity (or spin) is pulled
// toward a target every physics step, while the kart body is turned by torque and tilted to the ground.
// Wheels and body mesh only follow. The reactions to race events (resets, boosters, pickups, hits,
// the level-complete screen) are members of this class too and live in their own source file.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/audio_source.hpp"
#include "platform/core/fields.hpp"
#include "platform/core/routine.hpp"
#include "platform/math/animation_curve.hpp"
#include "platform/physics/constant_force.hpp"
#include "platform/physics/physic_material.hpp"
#include "platform/physics/physics_types.hpp"
#include "platform/physics/rigidbody.hpp"
#include "vehicles/car_attributes.hpp"
#include "vehicles/car_inputs.hpp"
#include "vehicles/controller.hpp"
#include "vehicles/kart_motion.hpp"
#include "vehicles/player_values.hpp"
#include "vehicles/surface_type.hpp"

namespace engine {
class PhysicsWorld;
}

namespace tricircuit {

class PowerHit;
class PowerUpEffects;

class ArcadeVehicleController : public Controller {
public:
    static ArcadeVehicleController* instance;  // the player's kart, set when it is created

    ArcadeVehicleController();
    ~ArcadeVehicleController() override;

    // Designer fields
    MovementMode movementMode = MovementMode::Velocity;
    groundCheck GroundCheck = groundCheck::rayCast;
    engine::LayerMask drivableSurface = 0;               // layers that count as ground
    float MaxSpeed = 0.0f;                               // m/s target speed, then the environment's preset
    float accelaration = 0.0f;                           // how fast the speed approaches its target, then preset
    float turn = 0.0f;                                   // steering strength
    float gravity = 7.0f;                                // extra downward pull while airborne
    float forceamount = 0.0f;                            // knock-back scale of explosive hits
    engine::Rigidbody* rb = nullptr;                     // the drive sphere (with a SphereCollider)
    engine::Rigidbody* carBody = nullptr;                // the kart body; its axes are the kart's
    engine::Rigidbody* wheelsSuspension = nullptr;       // mass 0.7 grounded, 0 after a reset
    bool suspension = false;                             // the four-corner spring model
    engine::AnimationCurve frictionCurve;                // dynamic friction by sideways speed / 100
    engine::AnimationCurve turnCurve;                    // steering factor by speed / MaxSpeed
    engine::PhysicMaterial* frictionMaterial = nullptr;  // the drive sphere's, rewritten every step
    engine::GameObject* BodyMesh = nullptr;              // the visible body, tilted for show
    std::vector<engine::GameObject*> FrontWheels = std::vector<engine::GameObject*>(2);  // steered pivots
    std::vector<engine::GameObject*> RearWheels = std::vector<engine::GameObject*>(2);
    float BodyTilt = 0.0f;  // degrees of roll at full steering, 0..100
    engine::AudioSource* engineSound = nullptr;
    float minPitch = 0.5f;  // 0..1
    float MaxPitch = 1.5f;  // 1..3
    engine::AudioSource* SkidSound = nullptr;
    glm::vec2 wheelDistance{2.0f, 2.0f};  // m: half track (x), half wheelbase (y) of the springs
    float maxSuspensionLength = 0.0f;     // m, spring ray length
    float suspensionMultiplier = 0.0f;    // spring stiffness
    int dampSensitivity = 0;              // damper gain
    float maxDamp = 0.0f;                 // damper force cap
    std::vector<PlayerValues> environmentPresets;
    // Handling (how the kart answers the player)
    float steerExponent = 1.0f;                   // analog steering curve: |x|^e keeps small stick moves fine
    float steerRise = 100.0f;                     // 1/s: how fast the steering moves away from centre (keys ramp in)
    float steerFall = 100.0f;                     // 1/s: how fast it returns towards centre
    float grip = 0.0f;                            // 1/s: sideways sliding of the drive sphere dies out at this rate
    float handbrakeGrip = 0.0f;                   // 1/s: the same with the handbrake held (the kart slides)
    float handbrakeDeceleration = 0.0f;           // m/s^2 of braking with the handbrake held
    float handbrakeTurnFactor = 1.0f;             // steering boost with the handbrake held
    float reverseSpeedRatio = 1.0f;               // top speed backwards, as a share of MaxSpeed
    float rollingResistance = 0.0f;               // m/s^2 of slowing along the ground with no throttle
    engine::LayerMask wallLayers = 0;             // barriers the kart bounces off
    float wallBounce = 0.0f;                      // share of the speed into a wall that comes back out
    float wallGlanceKeep = 1.0f;                  // share of the speed along a wall kept in a hit
    float recoilTime = 0.0f;                      // s the throttle waits after a hard hit
    engine::AudioSource* effectsSound = nullptr;  // plays the kart's one-off sounds
    engine::AudioClip crashSound;                 // a barrier hit, louder the harder
    engine::AudioClip fireSound;                  // a power-up fired
    engine::AudioClip hitSound;                   // hit by a power-up
    float wheelRadius = 0.38f;                    // m, for the wheels' roll with the ground speed
    float stuckTime = 3.0f;                       // s of throttle without getting anywhere before the kart is put back
    float stuckDistance = 10.0f;                  // m the kart must get away from where it was to count as moving

    // Run-time state
    engine::CameraNoise* noise = nullptr;  // the chase camera's shake, driven by race events
    engine::RaycastHit hit;                // the last ground test
    glm::vec3 carVelocity{0.0f};           // m/s in the kart body's axes (x sideways, z forward)
    std::unique_ptr<CarInputs> carInputs;
    float verticalInput = 0.0f;  // throttle, -1..1
    CarAttributes* carAttributes = nullptr;
    int currentNode = 0;
    float distanceFromWaypoint = 0.0f;  // m
    std::string carName;
    engine::ConstantForce* constantForceComponent = nullptr;
    PowerUpEffects* collidedPower = nullptr;
    std::vector<PowerHit*> powerEffectMeshes;
    SurfaceType* currentSurface = nullptr;    // set by the skid marks
    const Terrain* currentTerrain = nullptr;  // set by the skid marks; an entry of carAttributes->surfaces
    engine::GameObject* EffectToactive = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void DeclareFields(engine::FieldSet& f) override;

    // Race events (their own source file, the one that knows the race flow)
    void OnTriggerEnter(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void ResetOnButton();
    void ShowLevelComplete();
    void ResetCar();
    void ResetCarOnFall();
    void stopShake();
    void stopEffect();
    void DisableBoost();
    void Reload();
    void HeavyBallSlowDown() override;
    void DragBallSlowdown() override;
    void ReverseControls() override;
    void CheckWrongDirection();
    void calculateDistanceOfWaypoints();
    void GetDistanceFromWayPoint();
    void NormalizeValues();
    // Times the kart was put back on the track.
    int resetCount() const { return resets; }
    bool isReverseValue() const { return isReverse; }
    float normalSpeedValue() const { return normalSpeed; }

    // Called by the level loader when gameplay starts: the environment's speed preset.
    void PresetValues();
    // The ground test; fills hit.
    bool grounded();

    // Read-only views of the private state, for the race UI, the camera rig and tests.
    float playerDistanceCoveredValue() const { return playerDistanceCovered; }
    float horizontalInputValue() const { return horizontalInput; }
    float signValue() const { return sign; }
    float turnMultiplyerValue() const { return TurnMultiplyer; }
    float fovTargetValue() const { return fovTarget; }
    bool isInputPressedValue() const { return isInputPressed; }
    bool getHitValue() const { return getHit; }
    const GroundTestMemo& groundTest() const { return groundMemo; }  // this step's ground under the kart
    float radiusValue() const { return radius; }
    float steerInputValue() const { return steerInput; }
    bool handbrakeHeld() const { return handbrake; }
    engine::GameObject* lastActivePosValue() const { return lastActivePos; }
    // Plays one of the kart's sounds once on its effects source.
    void PlayEffect(const engine::AudioClip& clip, float volume = 1.0f) {
        if (effectsSound && clip) effectsSound->PlayOneShot(clip, volume);
    }
    // Where the next reset puts the kart (the race moves it along as checkpoints pass).
    void SetResetPoint(engine::GameObject* point) { lastActivePos = point; }

private:
    void Visuals();
    void Sounds();
    void FieldOfView();
    void Steer(float divisor);
    void SpringModel();
    void Drive();
    void AlignBody(const glm::vec3& towards, float fraction);
    void MoveProgress(float target);
    bool Ready();

    // Handling (its own source file)
    void DeclareHandlingFields(engine::FieldSet& f);
    void BounceOffWall(const engine::Collision& collision);
    float SteeringResponse(float raw) const;
    void RampSteering(float dt);
    void Grip(float dt);
    void RollingResistance(float dt);
    void WatchProgress(float dt);

    // Race events (their own source file)
    void DeclareRaceEvents(engine::FieldSet& f);
    void TakeStartPlace();
    void ClearWrongWay();
    void ShowProgress();
    void PutBack(const char* pending);
    void Shake();
    void Schedule(const char* operation, float delay);
    void PathBoost();
    PowerHit* EffectOf(PowerUpType kind) const;
    void SlowDown(PowerUpType kind);
    engine::Routine EffectTimer(std::uint64_t effect, float seconds);
    engine::Routine Reactivate(std::uint64_t box, float seconds);

    // Run-time state
    engine::PhysicsWorld* physics = nullptr;
    engine::GameObject* lastActivePos = nullptr;  // reset point: the last waypoint passed
    float horizontalInput = 0.0f;                 // steering, -1..1
    float radius = 0.0f;                          // m, the drive sphere's collider
    glm::vec3 origin{0.0f};                       // start of the last ground cast
    GroundTestMemo groundMemo;                    // the ground test of this step, asked again by skid points
    std::array<glm::vec3, 4> wheels{};            // spring corner offsets
    std::array<float, 4> oldDist{};               // m, last spring ray distance per corner
    float playerDistanceCovered = 0.0f;           // the track-progress slider's value, 0..1
    std::vector<engine::GameObject*> nodes;       // the level's waypoints
    engine::GameObject* currentWaypoint = nullptr;
    int distanceOffset = 5;   // look-ahead in waypoints
    float fovTarget = 80.0f;  // degrees
    float sign = 1.0f;
    float TurnMultiplyer = 0.0f;
    bool isInputPressed = false;  // reversing: blocks ResetCar
    bool invokedcalled = false;   // a wrong-way reset is scheduled
    bool obstacleHit = false;
    float normalSpeed = 0.0f;  // the acceleration to restore after an effect
    bool isReverse = false;    // steering mirrored
    bool getHit = false;       // knocked away: the physics step is skipped
    bool reportedMisconfiguration = false;
    float steerInput = 0.0f;     // the steering the physics uses: horizontalInput, ramped
    bool handbrake = false;      // "Jump" held on the ground
    float recoilSeconds = 0.0f;  // left of the throttle's wait after a hard hit
    int resets = 0;
    float wheelSpin = 0.0f;  // rad, the wheels' roll about their axles
    StuckWatch stuck;
};

}  // namespace tricircuit
