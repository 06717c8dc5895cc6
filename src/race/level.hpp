#pragma once
// One level of a race scene. When its object is activated it picks the waypoint circuit in use, hands it
// to the race controller and collects its waypoints.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "vehicles/waypoint_circuit.hpp"

namespace tricircuit {

class Level : public engine::Component {
public:
    // Designer fields
    int Index = 0;                           // the level's number; LoadLevel finds a level by it
    int staticLevelNumber = 0;               // number within its environment, for unlocking
    bool isLastLevel = false;                // not read by the game
    engine::GameObject* introCam = nullptr;  // switched off when the start routine begins
    float pathDistance = 0.0f;               // m, length of the level's track, for the progress bar

    // Run-time state
    std::vector<engine::GameObject*> waypoints;  // the circuit's waypoints, in order

    void OnEnable() override;
    void DeclareFields(engine::FieldSet& f) override {
        f("Index", Index)("staticLevelNumber", staticLevelNumber)("isLastLevel", isLastLevel);
        f("introCam", introCam)("pathDistance", pathDistance);
    }

private:
    WaypointCircuit* waypoint = nullptr;  // the circuit in use
};

}  // namespace tricircuit
