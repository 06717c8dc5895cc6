#pragma once
// Every kart's record for the checkpoint readout and the result table: the number of the last checkpoint
// it left, its name and the time shown for it.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class CarDataHolder : public engine::Component {
public:
    // Designer fields
    std::string carName;        // the kart's name in the result table
    std::string timeCompleted;  // the time the result table shows for it

    // Run-time state
    engine::GameObject* lastWaypoint = nullptr;  // the last waypoint of the level's circuit
    int currentWaypoint = 0;                     // number of the last checkpoint left

    void Start() override;
    void DeclareFields(engine::FieldSet& f) override { f("carName", carName)("timeCompleted", timeCompleted); }

    void IncrementWaypoint() { ++currentWaypoint; }
    float GetDistance() const;  // m to lastWaypoint
    int GetCarPosition() const { return currentWaypoint; }

private:
    int currentLap = 0;                         // not otherwise used
    engine::GameObject* lapWayPoint = nullptr;  // not otherwise used
    int waypontMultiplier = 1000;               // not read
    int lapMultiplier = 10000;                  // not read
};

}  // namespace tricircuit
