// How the player's kart answers: the steering curve and ramp, the drive sphere's grip, the handbrake
// and the bounce off barriers. The designer values are fields of the kart (assets/prefabs/kart.json).
#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/physics_world.hpp"
#include "vehicles/arcade_vehicle_controller.hpp"

namespace tricircuit {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Hits at least this steep (degrees between the path and the wall) bounce back; flatter ones slide along.
constexpr float kHeadOnAngle = 45.0f;
// Slower hits than this (m/s into the wall) are left to the physics.
constexpr float kMinimumHitSpeed = 2.0f;
// rad/s of yaw a head-on hit gives the kart, turning its nose along the wall.
constexpr float kHeadOnYawKick = 7.0f;

glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

}  // namespace

void ArcadeVehicleController::DeclareHandlingFields(engine::FieldSet& f) {
    f("steerExponent", steerExponent)("steerRise", steerRise)("steerFall", steerFall)("grip", grip);
    f("handbrakeGrip", handbrakeGrip)("handbrakeDeceleration", handbrakeDeceleration);
    f("handbrakeTurnFactor", handbrakeTurnFactor)("reverseSpeedRatio", reverseSpeedRatio);
    f("rollingResistance", rollingResistance);
    f.With<engine::LayerMaskCodec>("wallLayers", wallLayers);
    f("wallBounce", wallBounce)("wallGlanceKeep", wallGlanceKeep)("recoilTime", recoilTime);
    f("effectsSound", effectsSound)("crashSound", crashSound)("fireSound", fireSound)("hitSound", hitSound);
    f("wheelRadius", wheelRadius);
    f("stuckTime", stuckTime)("stuckDistance", stuckDistance);
}

// Keys give -1, 0 or 1, which the curve leaves alone; a stick's small moves steer finely.
float ArcadeVehicleController::SteeringResponse(float raw) const {
    const float x = std::clamp(raw, -1.0f, 1.0f);
    return std::copysign(std::pow(std::abs(x), std::max(steerExponent, 0.1f)), x);
}

// Steering moves towards the input at a limited rate: a tapped key turns a little, a held one fully, and
// letting go centres it quickly.
void ArcadeVehicleController::RampSteering(float dt) {
    const float target = horizontalInput;
    const bool outwards = std::abs(target) > std::abs(steerInput) && target * steerInput >= 0.0f;
    const float step = (outwards ? steerRise : steerFall) * dt;
    steerInput += std::clamp(target - steerInput, -step, step);
    recoilSeconds = std::max(0.0f, recoilSeconds - dt);
}

// The drive sphere's sideways sliding dies out at the grip rate, so the kart goes where it points; the
// handbrake lets it slide and brakes it.
void ArcadeVehicleController::Grip(float dt) {
    const engine::Transform& body = carBody->transform();
    const glm::vec3 right = body.right(), forward = body.forward();
    const float rate = handbrake ? handbrakeGrip : grip;
    const float removed = 1.0f - std::exp(-std::max(rate, 0.0f) * dt);
    glm::vec3 v = rb->velocity();
    v -= right * glm::dot(v, right) * removed;
    glm::vec3 w = rb->angularVelocity();
    w -= forward * glm::dot(w, forward) * removed;  // the spin that rolls the sphere sideways
    if (handbrake && handbrakeDeceleration > 0.0f) {
        const float speed = glm::length(Flat(v));
        if (speed > 1e-3f) {
            const float kept = std::max(0.0f, speed - handbrakeDeceleration * dt) / speed;
            v = Flat(v) * kept + kUp * v.y;
            w *= kept;
        }
    }
    rb->SetVelocity(v);
    rb->SetAngularVelocity(w);
}

// Rolling along the ground slows at the rolling resistance: a coasting kart runs down gently, and a
// standing one stays put where the road's camber or slope pulls it no harder than the resistance holds (on
// a steeper slope it rolls). Called on the ground with no throttle, and on the grid before the start.
void ArcadeVehicleController::RollingResistance(float dt) {
    if (rollingResistance <= 0.0f) return;
    const glm::vec3 normal = glm::dot(hit.normal, hit.normal) > 0.5f ? glm::normalize(hit.normal) : kUp;
    const glm::vec3 v = rb->velocity();
    const glm::vec3 along = v - normal * glm::dot(v, normal);
    const float speed = glm::length(along);
    const float slowed = std::max(0.0f, speed - rollingResistance * dt);
    const float kept = speed > 1e-4f ? slowed / speed : 0.0f;
    rb->SetVelocity(v - along * (1.0f - kept));
    rb->SetAngularVelocity(rb->angularVelocity() * kept);
    if (slowed > 0.0f || !rb->useGravity) return;
    // At rest the resistance also takes the slope's pull of the coming step, so the kart does not inch on.
    const glm::vec3 g = physics->gravity();
    const glm::vec3 pull = g - normal * glm::dot(g, normal);
    if (glm::length(pull) <= rollingResistance) rb->AddForce(-pull, engine::ForceMode::Acceleration);
}

// A kart pinned somewhere (nose in a wall, on its side, in a corner of props) with the throttle held and
// going nowhere for the stuck time is put back on the road, as by the reset button.
void ArcadeVehicleController::WatchProgress(float dt) {
    if (!stuck.Stuck(rb->position(), std::abs(verticalInput) > 0.1f, dt, stuckTime, stuckDistance)) return;
    ResetOnButton();
    stuck.anchor = rb->position();
}

// Barriers forgive: a glancing hit slides along the wall keeping most of the speed, a hard one bounces
// the kart back, turns its nose along the wall and holds the throttle for a moment.
void ArcadeVehicleController::BounceOffWall(const engine::Collision& collision) {
    if (!rb || !carBody || !collision.gameObject) return;
    if (!(wallLayers & (engine::LayerMask{1} << (collision.gameObject->layer & 31)))) return;
    glm::vec3 normal = Flat(collision.normal);
    if (glm::length(normal) < 0.3f) return;  // the top of a wall: not a side hit
    normal = glm::normalize(normal);
    const glm::vec3 before = Flat(-collision.relativeVelocity);  // the kart's velocity before the step
    const float into = -glm::dot(before, normal);
    const float speed = glm::length(before);
    if (into < kMinimumHitSpeed || speed < 1e-3f) return;
    PlayEffect(crashSound, std::clamp(into / 15.0f, 0.3f, 1.0f));
    const glm::vec3 along = before + normal * into;
    const glm::vec3 out = along * wallGlanceKeep + normal * into * wallBounce;
    rb->SetVelocity(out + kUp * rb->velocity().y);
    if (radius > 0.0f) rb->SetAngularVelocity(glm::cross(kUp, out) / radius);
    const float angle = glm::degrees(std::asin(std::clamp(into / speed, 0.0f, 1.0f)));
    const glm::vec3 forward = Flat(carBody->transform().forward());
    if (angle < kHeadOnAngle) {
        // Glancing: the nose swings round to the new path, so the grip keeps the speed along the wall. The
        // yaw rate dies out at the body's angular drag: this rate turns it by about the angle between them.
        const glm::vec3 path = glm::normalize(out);
        const float turn = std::atan2(glm::cross(forward, path).y, glm::dot(forward, path));
        const float cap = carBody->effectiveMaxAngularVelocity();
        carBody->SetAngularVelocity(kUp * std::clamp(turn * std::max(carBody->angularDrag, 1.0f), -cap, cap));
        return;
    }
    recoilSeconds = recoilTime;
    // Head-on: the nose turns towards the way the kart was sliding along the wall (to its right if
    // straight in).
    const glm::vec3 side = glm::length(along) > 0.5f ? along : glm::cross(kUp, normal);
    const float turnSign = glm::cross(forward, side).y >= 0.0f ? 1.0f : -1.0f;
    carBody->SetAngularVelocity(kUp * turnSign * kHeadOnYawKick);
}

}  // namespace tricircuit
