#pragma once
// On each AI kart: measures how far along the track's route the kart has come and keeps the kart's
// steering target a speed-dependent distance ahead of it on the route, shifted by the environment's lane
// offset. It runs from the first frame, before the race starts, so the target already leads a parked kart.
#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "vehicles/waypoint_circuit.hpp"

namespace tricircuit {

class ArcadeAiVehicleController;

enum class ProgressStyle { SmoothAlongRoute = 0, PointToPoint = 1 };

class WaypointProgressTracker : public engine::Component {
public:
    // Designer fields
    WaypointCircuit* circuit = nullptr;     // set before the first frame from the active track
    glm::vec3 WaypointOffset{0.0f};         // m, lane shift; only z is used (the AI preset writes it)
    float lookAheadForTargetOffset = 5.0f;  // m ahead of the progress point for the steering target
    float lookAheadForTargetFactor = 0.1f;  // s: further ahead per m/s of speed
    float lookAheadForSpeedOffset = 50.0f;  // m ahead for the target's orientation
    float lookAheadForSpeedFactor = 0.2f;   // s: further ahead per m/s of speed
    ProgressStyle progressStyle = ProgressStyle::SmoothAlongRoute;
    float pointToPointThreshold = 4.0f;    // m, arrival distance in PointToPoint mode
    engine::GameObject* target = nullptr;  // the steering target this tracker moves

    // Run-time state
    float progressDistance = 0.0f;       // m along the route; only grows, the position queries wrap it
    RoutePoint targetPoint, speedPoint;  // not kept: the target takes what it needs of them directly
    RoutePoint progressPoint;

    void Start() override;
    void Update() override;
    void DeclareFields(engine::FieldSet& f) override;

    void Reset();
    int progressNumValue() const { return progressNum; }

private:
    int progressNum = 0;  // current waypoint in PointToPoint mode
    glm::vec3 lastPosition{0.0f};
    float speed = 0.0f;  // m/s, the kart's forward speed
    ArcadeAiVehicleController* kart = nullptr;
    // Where on the circuit each of the three points was found last frame: the next search starts there.
    int targetHint = 0, speedHint = 0, progressHint = 0;
};

}  // namespace tricircuit
