#include "vehicles/arcade_ai_vehicle_controller.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtx/vector_angle.hpp>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "vehicles/power_hit.hpp"
#include "vehicles/race_state.hpp"
#include "vehicles/waypoint_progress_tracker.hpp"

namespace tricircuit {

namespace {
// m, the kart body's wheels (the same body as the player's).
constexpr float kWheelRadius = 0.38f;
// The player's kart's stuck rule: 4 s of trying to drive without getting 5 m anywhere.
constexpr float kStuckSeconds = 4.0f;
constexpr float kStuckDistance = 5.0f;
}  // namespace

namespace {

// Degrees between two directions; 0 when either is zero.
float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

glm::vec3 NormalisedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length < 0.00001f ? glm::vec3(0.0f) : v / length;
}

}  // namespace

void ArcadeAiVehicleController::DeclareFields(engine::FieldSet& f) {
    f("movementMode", movementMode)("GroundCheck", GroundCheck)("drivableSurface", drivableSurface);
    f("gravity", gravity)("forceamount", forceamount)("MaxSpeed", MaxSpeed)("accelaration", accelaration);
    f("turn", turn)("rb", rb)("carBody", carBody)("frictionCurve", frictionCurve)("turnCurve", turnCurve);
    f("frictionMaterial", frictionMaterial)("BodyMesh", BodyMesh)("FrontWheels", FrontWheels);
    f("RearWheels", RearWheels)("BodyTilt", BodyTilt)("engineSound", engineSound)("minPitch", minPitch);
    f("MaxPitch", MaxPitch)("SkidSound", SkidSound)("environmentPresets", environmentPresets);
    f("maxPowerCount", maxPowerCount)("target", target)("brakeAngle", brakeAngle);
    f.Operation("PresetValues", &ArcadeAiVehicleController::PresetValues);
    f.Operation("ResetCar", &ArcadeAiVehicleController::ResetCar);
    f.Operation("DisableBoost", &ArcadeAiVehicleController::DisableBoost);
    f.Operation("EnableRandomPower", &ArcadeAiVehicleController::EnableRandomPower);
    f.Operation("EnablePower", &ArcadeAiVehicleController::EnablePower);
}

void ArcadeAiVehicleController::Awake() {
    carAttributes = gameObject()->GetComponent<CarAttributes>();
    // The self-reference is only taken on activation, so the attributes get an empty controller here.
    if (carAttributes) carAttributes->mainController = controller;
    powerEffectMeshes = gameObject()->GetComponentsInChildren<PowerHit>(true);
    activatedPowers.clear();
    // It never holds more than it may collect: picking one up takes no allocation.
    activatedPowers.reserve(static_cast<std::size_t>(std::max(maxPowerCount, 0)));
    if (carAttributes) powerUps = carAttributes->PowerUps;
    physics = engine::PhysicsWorld::Of(engine());
}

void ArcadeAiVehicleController::OnEnable() {
    carName = gameObject()->name;
    controller = this;
}

void ArcadeAiVehicleController::Start() {
    nodes = RaceState::Current().Waypoints();
    if (rb)
        if (auto* sphere = rb->gameObject()->GetComponent<engine::SphereCollider>()) radius = sphere->radius;
    if (movementMode == MovementMode::AngularVelocity && physics) physics->SetDefaultMaxAngularVelocity(100.0f);
    // The steering target is the object the route tracker moves: a designer's, or the tracker's own.
    tracker = gameObject()->GetComponent<WaypointProgressTracker>();
    if (tracker && target && !tracker->target) tracker->target = target;
}

void ArcadeAiVehicleController::PresetValues() {
    const Envir env = RaceState::Current().Environment();
    for (const AIValues& preset : environmentPresets)
        if (preset.envirPreset == env) {
            accelaration = normalSpeed = preset.accelerationSpeed;
            MaxSpeed = preset.maxSpeed;
            if (auto* tracker = gameObject()->GetComponent<WaypointProgressTracker>())
                tracker->WaypointOffset = preset.waypointOffset;
            return;
        }
}

// --- the frame pass -------------------------------------------------------------------------------

void ArcadeAiVehicleController::Update() {
    Visuals();
    Sounds();
    SteeringDecision();
}

void ArcadeAiVehicleController::Visuals() {
    // The wheels are only ever looked at; the body's lean below also moves the launcher and the seeker
    // target the power-ups start from and aim at, so it is kept in every run.
    if (engine().framesDrawn()) {
        wheelSpin = RollWheels(wheelSpin, rb, carBody, kWheelRadius, engine().time.deltaTime);
        TurnWheels(FrontWheels, RearWheels, wheelSpin, TurnAI * 30.0f);
    }
    if (!BodyMesh) return;
    engine::Transform& body = BodyMesh->transform;
    glm::quat goal(1.0f, 0.0f, 0.0f, 0.0f);
    if (carVelocity.z > 1.0f) {
        const float roll = std::clamp(desiredTurning * TurnAI, -BodyTilt, BodyTilt);
        goal = engine::QuatFromEuler(
            {-5.0f * Clamp01(Ratio(carVelocity.z, MaxSpeed)), engine::YawFromQuat(body.localRotation), roll});
    }
    body.localRotation = glm::normalize(glm::slerp(body.localRotation, goal, 0.05f));
}

void ArcadeAiVehicleController::Sounds() {
    if (engineSound)
        engineSound->pitch = minPitch + Clamp01(Ratio(std::abs(carVelocity.z), MaxSpeed)) * (MaxPitch - minPitch);
    if (SkidSound) SkidSound->mute = !(std::abs(carVelocity.x) > 10.0f && grounded());
}

void ArcadeAiVehicleController::SteeringDecision() {
    // A tracker without a designer's target makes its own before its first frame.
    if (!target && tracker) target = tracker->target;
    if (!target) return;
    const engine::Transform& t = transform();
    const glm::vec3 toTarget = target->transform.position() - t.position();
    const glm::vec3 D = NormalisedOrZero(toTarget);
    const glm::vec3 F = NormalisedOrZero(t.forward());
    const glm::vec3 up = t.up();
    desiredTurning = AngleBetween(F, D - up * glm::dot(D, up));
    const float v = AngleBetween(D, F);
    const float u = glm::length(toTarget);

    brakeAI = v > brakeAngle && carVelocity.z > 15.0f ? 1.0f : 0.0f;
    if (u > 1.0f) {
        if (glm::dot(D, F) > 0.0f) {
            SpeedAI = 1.0f;
            // Closer than 5 m ahead: hold back until the target moves on.
            brakeAI = u < 5.0f ? 1.0f : 0.0f;
        } else if (u > 5.0f) {
            SpeedAI = 1.0f;
        } else {
            brakeAI = -1.0f;
        }
        // A target to the right (+x of a kart facing +z) lies at a positive angle about world up, and a
        // positive torque about world up turns the kart right.
        const float signedAngle = glm::dot(glm::cross(F, D), kWorldUp);
        TurnAI = turnCurve.Evaluate(desiredTurning / 90.0f);
        if (!(signedAngle > 0.0f)) TurnAI = -TurnAI;
    } else {
        brakeAI = carVelocity.z > 1.0f ? -1.0f : 0.0f;
        TurnAI = 0.0f;
    }
}

// --- the ground test ------------------------------------------------------------------------------

bool ArcadeAiVehicleController::grounded() {
    if (!physics || !rb) return false;
    // A ray straight down does not depend on the kart's tilt: leaving the tilt out lets a skid point ask
    // after the kart has leant the body this step and still get this step's answer.
    const glm::vec3 up = GroundCheck == groundCheck::sphereCaste ? transform().up() : kWorldUp;
    return KartGroundTest(groundMemo, engine().time.fixedTime, *physics, *rb, radius, GroundCheck, drivableSurface, up,
                          hit, origin);
}

// --- the physics step -----------------------------------------------------------------------------

bool ArcadeAiVehicleController::Ready() {
    if (rb && carBody && physics) return true;
    if (!reportedMisconfiguration) {
        reportedMisconfiguration = true;
        engine::Log::Error("ArcadeAiVehicleController on '" + gameObject()->Path() +
                           (physics ? "' needs rb and carBody" : "': no physics world, the kart cannot drive"));
    }
    return false;
}

void ArcadeAiVehicleController::FixedUpdate() {
    if (!RaceState::Current().Started() || getHit || !Ready()) return;
    const float dt = engine().time.fixedDeltaTime;
    // Pinned somewhere and going nowhere for the stuck time: put back on the road like the player's kart.
    if (rb && stuck.Stuck(rb->position(), std::abs(SpeedAI) > 0.1f, dt, kStuckSeconds, kStuckDistance)) {
        ResetCar();
        return;
    }
    carVelocity = carBody->transform().InverseTransformDirection(carBody->velocity());
    if (carVelocity.x != 0.0f && frictionMaterial)
        frictionMaterial->dynamicFriction = frictionCurve.Evaluate(std::abs(carVelocity.x / 100.0f));

    if (grounded()) {
        if (SpeedAI > 0.1f || carVelocity.z > 1.0f || SpeedAI < -0.1f || carVelocity.z < -1.0f) {
            const float s = carVelocity.z >= 0.0f ? 1.0f : -1.0f;
            carBody->AddTorque(kWorldUp * TurnAI * s * turn * 100.0f *
                               turnCurve.Evaluate(Ratio(glm::length(carVelocity), MaxSpeed)));
        }
        rb->constraints =
            brakeAI > 0.1f ? engine::RigidbodyConstraints::FreezeRotationX : engine::RigidbodyConstraints::None;
        Drive();
        AlignKartBody(*carBody, hit.normal, 0.12f);
    } else {
        AlignKartBody(*carBody, kWorldUp, 0.02f);
        rb->SetVelocity(rb->velocity() - kWorldUp * gravity * Clamp01(gravity * dt));
    }
}

void ArcadeAiVehicleController::Drive() {
    const float dt = engine().time.fixedDeltaTime;
    if (movementMode == MovementMode::Velocity) {
        if (std::abs(SpeedAI) <= 0.1f || brakeAI >= 0.1f) return;
        const glm::vec3 goal = carBody->transform().forward() * SpeedAI * MaxSpeed;
        rb->SetVelocity(glm::mix(rb->velocity(), goal, Clamp01(accelaration / 10.0f * dt)));
    } else {
        // The brake does not gate the spin-driven mode.
        if (std::abs(SpeedAI) <= 0.1f) return;
        const glm::vec3 goal = carBody->transform().right() * SpeedAI * Ratio(MaxSpeed, radius);
        rb->SetAngularVelocity(glm::mix(rb->angularVelocity(), goal, Clamp01(accelaration * dt)));
    }
}

}  // namespace tricircuit
