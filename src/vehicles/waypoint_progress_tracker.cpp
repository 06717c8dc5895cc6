#include "vehicles/waypoint_progress_tracker.hpp"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.hpp"
#include "vehicles/arcade_ai_vehicle_controller.hpp"

namespace tricircuit {

void WaypointProgressTracker::DeclareFields(engine::FieldSet& f) {
    f("circuit", circuit)("WaypointOffset", WaypointOffset)("lookAheadForTargetOffset", lookAheadForTargetOffset);
    f("lookAheadForTargetFactor", lookAheadForTargetFactor)("lookAheadForSpeedOffset", lookAheadForSpeedOffset);
    f("lookAheadForSpeedFactor", lookAheadForSpeedFactor)("progressStyle", progressStyle);
    f("pointToPointThreshold", pointToPointThreshold)("target", target);
    f.Operation("Reset", &WaypointProgressTracker::Reset);
}

void WaypointProgressTracker::Start() {
    kart = gameObject()->GetComponent<ArcadeAiVehicleController>();
    if (!target) {
        // A root object of its own: the target must not ride along with the kart it leads.
        target = engine().CreateObject(gameObject()->name + " Waypoint Target");
    }
    // The circuit of the active track: inactive tracks and their circuits are switched off.
    if (WaypointCircuit* active = engine().FindObjectOfType<WaypointCircuit>()) circuit = active;
    if (circuit) circuit->gameObject()->SetActive(true);
    Reset();
}

void WaypointProgressTracker::Reset() {
    progressDistance = 0.0f;
    progressNum = 0;
    if (progressStyle == ProgressStyle::PointToPoint && target && circuit && !circuit->Waypoints().empty()) {
        const engine::GameObject* first = circuit->Waypoints()[0];
        target->transform.SetPosition(first->transform.position());
        target->transform.SetRotation(first->transform.rotation());
    }
}

namespace {

// The rotation whose forward is `direction` (world up kept up); none for a zero direction.
glm::quat Facing(const glm::vec3& direction) {
    if (glm::dot(direction, direction) < 1e-10f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 up = std::abs(direction.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::quatLookAtLH(glm::normalize(direction), up);
}

}  // namespace

void WaypointProgressTracker::Update() {
    if (!circuit || !target || circuit->Waypoints().size() < 2) return;
    const glm::vec3 position = transform().position();
    if (progressStyle == ProgressStyle::SmoothAlongRoute) {
        if (engine().time.deltaTime > 0.0f && kart) speed = kart->carVelocity.z;
        // The target takes the position of one route point and the direction of another: only what is
        // used of each is worked out, and neither is kept (the progress point is).
        const glm::vec3 targetPosition = circuit->GetRoutePosition(
            progressDistance + lookAheadForTargetOffset + lookAheadForTargetFactor * speed, targetHint);
        target->transform.SetPosition(targetPosition + glm::vec3(0.0f, 0.0f, 1.0f) * WaypointOffset.z);
        const RoutePoint ahead = circuit->GetRoutePoint(
            progressDistance + lookAheadForSpeedOffset + lookAheadForSpeedFactor * speed, speedHint);
        target->transform.SetRotation(Facing(ahead.direction));
        progressPoint = circuit->GetRoutePoint(progressDistance, progressHint);
        const glm::vec3 delta = progressPoint.position - position;
        // Passed the progress point: move it on by half the gap, so it closes in on the kart smoothly.
        if (glm::dot(delta, progressPoint.direction) < 0.0f) progressDistance += glm::length(delta) * 0.5f;
    } else {
        const auto& waypoints = circuit->Waypoints();
        if (glm::distance(position, target->transform.position()) < pointToPointThreshold)
            progressNum = (progressNum + 1) % static_cast<int>(waypoints.size());
        const engine::GameObject* next = waypoints[progressNum];
        target->transform.SetPosition(next->transform.position());
        target->transform.SetRotation(next->transform.rotation());
        progressPoint = circuit->GetRoutePoint(progressDistance, progressHint);
        const glm::vec3 delta = progressPoint.position - position;
        if (glm::dot(delta, progressPoint.direction) < 0.0f) progressDistance += glm::length(delta);
    }
    lastPosition = position;
}

}  // namespace tricircuit
