/*
 * Drives the player's kart from two passes that share member state. The frame pass turns the input
 * actions into throttle and steering, then poses the wheels and body mesh and sets the sounds and
 * the camera's field of view. The physics pass ramps that steering, measures the body's velocity
 * and, depending on the ground test, either steers, drives and levels the kart on the surface or
 * pulls it down through the air. The velocity and the ground hit stored there feed the visuals,
 * the sounds and the body alignment, so they must be refreshed before those use them.
 */
#include "vehicles/arcade_vehicle_controller.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "vehicles/race_state.hpp"

namespace tricircuit {

ArcadeVehicleController* ArcadeVehicleController::instance = nullptr;

ArcadeVehicleController::ArcadeVehicleController() = default;
ArcadeVehicleController::~ArcadeVehicleController() = default;

void ArcadeVehicleController::DeclareFields(engine::FieldSet& f) {
    f("movementMode", movementMode)("GroundCheck", GroundCheck);
    f.With<engine::LayerMaskCodec>("drivableSurface", drivableSurface);
    f("MaxSpeed", MaxSpeed)("accelaration", accelaration)("turn", turn)("gravity", gravity);
    f("forceamount", forceamount)("rb", rb)("carBody", carBody)("wheelsSuspension", wheelsSuspension);
    f("suspension", suspension)("frictionCurve", frictionCurve)("turnCurve", turnCurve);
    f("frictionMaterial", frictionMaterial)("BodyMesh", BodyMesh)("FrontWheels", FrontWheels);
    f("RearWheels", RearWheels)("BodyTilt", BodyTilt)("engineSound", engineSound)("minPitch", minPitch);
    f("MaxPitch", MaxPitch)("SkidSound", SkidSound)("wheelDistance", wheelDistance);
    f("maxSuspensionLength", maxSuspensionLength)("suspensionMultiplier", suspensionMultiplier);
    f("dampSensitivity", dampSensitivity)("maxDamp", maxDamp)("environmentPresets", environmentPresets);
    f.Operation("PresetValues", &ArcadeVehicleController::PresetValues);
    DeclareHandlingFields(f);
    DeclareRaceEvents(f);
}

void ArcadeVehicleController::Awake() {
    carInputs = std::make_unique<CarInputs>(engine().options().assetDir);
    instance = this;
    controller = this;
    carAttributes = gameObject()->GetComponent<CarAttributes>();
    if (carAttributes) carAttributes->mainController = this;
    constantForceComponent = gameObject()->GetComponent<engine::ConstantForce>();
    physics = engine::PhysicsWorld::Of(engine());
}

void ArcadeVehicleController::OnEnable() {
    carName = gameObject()->name;
    if (carInputs) carInputs->Enable();
}

void ArcadeVehicleController::OnDisable() {
    if (carInputs) carInputs->Disable();
}

// The shared pointer is cleared only if it still points here, so destroying an older kart does not
// unhook one that awoke later.
void ArcadeVehicleController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ArcadeVehicleController::Start() {
    TakeStartPlace();
    if (rb)
        if (auto* sphere = rb->gameObject()->GetComponent<engine::SphereCollider>()) radius = sphere->radius;
    // In this mode the drive asks for MaxSpeed / radius rad/s: 30 m/s on a 0.5 m sphere is 60,
    // which the limit of 100 leaves room for. The limit is set on the physics world, not on this
    // sphere alone.
    if (movementMode == MovementMode::AngularVelocity && physics) physics->SetDefaultMaxAngularVelocity(100.0f);
    if (carAttributes && carAttributes->chaseCamera) noise = carAttributes->chaseCamera->GetNoise();
}

// The first preset for the race's environment wins. normalSpeed is set with the acceleration, so
// an effect that ends later restores the preset's value. With no environment or no match, the
// designer's values stay.
void ArcadeVehicleController::PresetValues() {
    const RaceState& race = RaceState::Current();
    if (!race.environment) return;
    const Envir env = race.Environment();
    for (const PlayerValues& preset : environmentPresets)
        if (preset.envirPreset == env) {
            accelaration = normalSpeed = preset.accelerationSpeed;
            MaxSpeed = preset.maxSpeed;
            return;
        }
}

// --- the frame pass -------------------------------------------------------------------------------

void ArcadeVehicleController::Update() {
    if (carInputs && carInputs->carAction.moveH()) {
        const float steer = SteeringResponse(carInputs->carAction.moveH()->ReadValue<float>());
        // Mirroring happens here, ahead of the ramp, so the front wheels and the body roll show
        // the mirrored steering too.
        horizontalInput = isReverse ? -steer : steer;
        verticalInput = carInputs->carAction.moveV()->ReadValue<float>();
        engine::InputAction* reset = carInputs->carAction.reset();
        if (reset && reset->WasPressedThisFrame() && RaceState::Current().Started() && Ready()) ResetOnButton();
    }
    Visuals();
    Sounds();
    FieldOfView();
}

void ArcadeVehicleController::Visuals() {
    wheelSpin = RollWheels(wheelSpin, rb, carBody, wheelRadius, engine().time.deltaTime);
    TurnWheels(FrontWheels, RearWheels, wheelSpin, horizontalInput * 30.0f);
    if (!BodyMesh) return;
    engine::Transform& body = BodyMesh->transform;
    // glm takes w first, so this is the identity: a kart standing still or rolling backwards eases
    // its mesh back to level.
    glm::quat target(1.0f, 0.0f, 0.0f, 0.0f);
    if (carVelocity.z > 0.0f) {
        // The nose lifts with speed and the body rolls into the turn.
        target = engine::QuatFromEuler({-5.0f * Clamp01(Ratio(carVelocity.z, MaxSpeed)),
                                        engine::YawFromQuat(body.localRotation), BodyTilt * horizontalInput});
    }
    // One frame closes a twentieth of the remaining angle: a 10 degree gap is 9.5 after one frame
    // and about 6 after ten.
    body.localRotation = glm::normalize(glm::slerp(body.localRotation, target, 0.05f));
}

void ArcadeVehicleController::Sounds() {
    // Absolute speed is used, so reversing raises the pitch as well. With pitches 0.5 and 1.5,
    // half of MaxSpeed gives 1.0.
    if (engineSound)
        engineSound->pitch = minPitch + Clamp01(Ratio(std::abs(carVelocity.z), MaxSpeed)) * (MaxPitch - minPitch);
    // The ground is asked about only once the sideways slide exceeds 10 m/s.
    if (SkidSound) SkidSound->mute = !(std::abs(carVelocity.x) > 10.0f && grounded());
}

void ArcadeVehicleController::FieldOfView() {
    const bool boosting = carAttributes && carAttributes->isBooster;
    const float goal = boosting ? 100.0f : 80.0f;
    // At 0.02 s a frame the step is a tenth of the gap: 80 goes to 82, then 83.8 while boosting.
    // The clamp keeps a long frame from overshooting the goal.
    fovTarget += (goal - fovTarget) * Clamp01(5.0f * engine().time.deltaTime);
    if (carAttributes && carAttributes->chaseCamera) carAttributes->chaseCamera->lens.fieldOfView = fovTarget;
}

// --- the ground test ------------------------------------------------------------------------------

bool ArcadeVehicleController::grounded() {
    // Without a physics world or drive sphere the kart counts as airborne, and hit keeps its
    // previous contents.
    if (!physics || !rb) return false;
    // A ray straight down does not depend on the kart's tilt: leaving the tilt out lets a skid point ask
    // after the kart has leant the body this step and still get this step's answer.
    const glm::vec3 up = GroundCheck == groundCheck::sphereCaste ? transform().up() : kWorldUp;
    return KartGroundTest(groundMemo, engine().time.fixedTime, *physics, *rb, radius, GroundCheck, drivableSurface, up,
                          hit, origin);
}

// --- the physics step -----------------------------------------------------------------------------

bool ArcadeVehicleController::Ready() {
    if (rb && carBody && physics) return true;
    // This check runs in the physics step, so the flag limits the error to one log entry per kart.
    if (!reportedMisconfiguration) {
        reportedMisconfiguration = true;
        engine::Log::Error("ArcadeVehicleController on '" + gameObject()->Path() +
                           (physics ? "' needs rb and carBody" : "': no physics world, the kart cannot drive"));
    }
    return false;
}

void ArcadeVehicleController::FixedUpdate() {
    // A knocked-away kart is left to the physics engine: steering, driving or levelling it here
    // would fight the knock-back. Ready comes before the code below uses rb and carBody unchecked.
    if (getHit || !Ready()) return;
    if (!RaceState::Current().Started()) {
        // On the grid the kart waits for the start where it stands.
        if (grounded()) RollingResistance(engine().time.fixedDeltaTime);
        return;
    }
    const float dt = engine().time.fixedDeltaTime;
    RampSteering(dt);
    WatchProgress(dt);

    carVelocity = carBody->transform().InverseTransformDirection(carBody->velocity());
    // A 20 m/s slide samples the curve at 0.2. With no sideways speed at all the material keeps
    // its last friction.
    if (carVelocity.x != 0.0f && frictionMaterial)
        frictionMaterial->dynamicFriction = frictionCurve.Evaluate(std::abs(carVelocity.x / 100.0f));

    if (grounded()) {
        if (wheelsSuspension) wheelsSuspension->mass = 0.7f;
        // Clears the sideways push set while airborne, which would otherwise go on acting after
        // landing.
        if (constantForceComponent) constantForceComponent->relativeForce = glm::vec3(0.0f);
        // Rolling backwards flips the torque, so the kart turns as a car does in reverse.
        sign = carVelocity.z >= 0.0f ? 1.0f : -1.0f;
        TurnMultiplyer = turnCurve.Evaluate(Ratio(glm::length(carVelocity), MaxSpeed));
        // Speed counts as well as throttle: full reverse at 10 m/s forward still takes this
        // branch, as braking, until the kart is down to 1 m/s. Nearly at rest with no throttle,
        // neither branch runs and no steering torque is added.
        if (verticalInput > 0.1f || carVelocity.z > 1.0f) {
            isInputPressed = false;
            Steer(1.0f);
            MoveProgress(1.0f);
        } else if (verticalInput < -0.1f || carVelocity.z < -1.0f) {
            // Reversing on purpose: no reset while the player backs out of trouble.
            isInputPressed = true;
            CancelInvoke("ResetCar");
            ClearWrongWay();
            // These flags go with the cancelled reset; invokedcalled left set would claim that one
            // is still scheduled.
            invokedcalled = obstacleHit = false;
            Steer(1.0f);
            MoveProgress(0.0f);
        }
        if (suspension) SpringModel();
        // Read after Steer, so the turn boost follows the key one step later. Airborne steps do
        // not read it and keep the last value.
        handbrake = engine::Input::GetAxis("Jump") > 0.1f;
        Drive();
        // The same 0.1 dead zone as in Drive, so resistance never works against an applied
        // throttle.
        if (std::abs(verticalInput) <= 0.1f) RollingResistance(dt);
        Grip(dt);
        // Uses the normal that grounded() stored in hit above. The fraction is six times the
        // airborne one, so the body follows the surface quickly but levels slowly in flight.
        AlignBody(hit.normal, 0.12f);
    } else {
        if (verticalInput > 0.1f || carVelocity.z > 1.0f) {
            isInputPressed = false;
            if (constantForceComponent) constantForceComponent->relativeForce = {horizontalInput * 50.0f, 0.0f, 0.0f};
            // Air steering reuses the last grounded sign and turn factor, at a third of the torque.
            Steer(3.0f);
            MoveProgress(1.0f);
        }
        AlignBody(kWorldUp, 0.02f);
        // With gravity 7 and a 0.02 s step this takes 7 * 0.14 = 0.98 m/s off the upward speed per
        // step. The pull therefore grows with the square of gravity until the clamp limits it to
        // gravity m/s per step.
        rb->SetVelocity(rb->velocity() - kWorldUp * gravity * Clamp01(gravity * dt));
        MoveProgress(1.0f);
    }
    ShowProgress();
}

void ArcadeVehicleController::Steer(float divisor) {
    const float handbrakeTurn = handbrake ? handbrakeTurnFactor : 1.0f;
    // With steerInput 0.5, turn 2 and a curve factor of 0.8 the torque is 80 on the ground, and
    // about 27 in the air with divisor 3.
    carBody->AddTorque(kWorldUp * steerInput * sign * turn * 100.0f * TurnMultiplyer * handbrakeTurn / divisor);
}

void ArcadeVehicleController::Drive() {
    if (std::abs(verticalInput) <= 0.1f) return;  // the dead zone: the sphere coasts
    const float dt = engine().time.fixedDeltaTime;
    // Only forward throttle waits, so the player can still back away from the wall.
    if (recoilSeconds > 0.0f && verticalInput > 0.0f) return;  // bouncing off a wall: the throttle waits
    // Backwards the kart is held well below its forward speed.
    const float throttle = verticalInput < 0.0f ? verticalInput * reverseSpeedRatio : verticalInput;
    if (movementMode == MovementMode::Velocity) {
        const glm::vec3 target = carBody->transform().forward() * throttle * MaxSpeed;
        // The velocity moves a fraction of the way to the target per step: acceleration 50 at 0.02
        // s gives 0.1, so from rest towards 30 m/s it gains 3, then 2.7. The clamp prevents
        // overshoot.
        rb->SetVelocity(glm::mix(rb->velocity(), target, Clamp01(accelaration / 10.0f * dt)));
    } else {
        // Spin about the kart's right axis rolls the sphere forward, and dividing by the radius
        // turns surface speed into rad/s. The blend below lacks the division by 10, so the same
        // acceleration value acts ten times faster in this mode.
        const glm::vec3 target = carBody->transform().right() * throttle * Ratio(MaxSpeed, radius);
        rb->SetAngularVelocity(glm::mix(rb->angularVelocity(), target, Clamp01(accelaration * dt)));
    }
}

void ArcadeVehicleController::AlignBody(const glm::vec3& towards, float fraction) {
    AlignKartBody(*carBody, towards, fraction);
}

void ArcadeVehicleController::SpringModel() {
    const engine::Transform& t = transform();
    const glm::vec3 r = t.right(), fwd = t.forward(), up = t.up();
    // The order is front right, front left, rear right, rear left; oldDist uses the same indices,
    // so both must change together.
    wheels[0] = r * wheelDistance.x + fwd * wheelDistance.y;
    wheels[1] = -r * wheelDistance.x + fwd * wheelDistance.y;
    wheels[2] = r * wheelDistance.x - fwd * wheelDistance.y;
    wheels[3] = -r * wheelDistance.x - fwd * wheelDistance.y;
    const float dt = engine().time.fixedDeltaTime;
    const glm::vec3 base = t.position();
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        engine::RaycastHit spring;
        const glm::vec3 corner = base + wheels[i];
        if (physics->Raycast(corner, -up, spring, maxSuspensionLength)) {
            const float compression = std::clamp(maxSuspensionLength - spring.distance, 0.0f, 3.0f);
            // Damping acts only while the spring shortens, since a growing distance clamps to 0. A
            // corner that missed the ground stores 0, so its first contact adds no damping.
            const float damping =
                std::clamp((oldDist[i] - spring.distance) * static_cast<float>(dampSensitivity), 0.0f, maxDamp);
            carBody->AddForceAtPosition((suspensionMultiplier * compression * up + damping * up) * dt, corner);
            engine::Log::Info("Raycast");
            oldDist[i] = spring.distance;
        } else {
            oldDist[i] = 0.0f;
        }
    }
}

// The progress bar is a smoothed indicator driven by throttle and air time, not a measured distance.
void ArcadeVehicleController::MoveProgress(float target) {
    const float total = RaceState::Current().TrackLength();
    // With a track length of 3 m or less (the tutorial has none) the value jumps to its target.
    const float fraction = total > 0.0f ? Clamp01(3.0f / total) : 1.0f;
    // A 300 m track gives a fraction of 0.01: from 0.5 towards 1 the bar moves to 0.505. With
    // targets of 0 and 1 and a fraction of at most 1, the value stays within 0..1.
    playerDistanceCovered += (target - playerDistanceCovered) * fraction;
}

}  // namespace tricircuit
