#pragma once
// One track of a level: where the karts start and which waypoint circuit they follow. All designer data.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "race/scps_container.hpp"
#include "vehicles/waypoint_circuit.hpp"

namespace tricircuit {

class TrackLevel : public engine::Component {
public:
    // Designer fields
    engine::GameObject* playerPosition = nullptr;     // where the player's kart starts
    std::vector<engine::GameObject*> AICarPositions;  // entry i: start of the i-th AI kart
    WaypointCircuit* currentWaypoint = nullptr;       // the track's circuit
    std::vector<engine::GameObject*> finishConfetti;  // switched on at the finish
    bool isLastTrack = false;                         // no next track to unlock or advance to
    SCPSContainer* positionWaypointTrack = nullptr;   // the standings waypoints

    void DeclareFields(engine::FieldSet& f) override {
        f("playerPosition", playerPosition)("AICarPositions", AICarPositions)("currentWaypoint", currentWaypoint);
        f("finishConfetti", finishConfetti)("isLastTrack", isLastTrack)("positionWaypointTrack", positionWaypointTrack);
    }
};

}  // namespace tricircuit
