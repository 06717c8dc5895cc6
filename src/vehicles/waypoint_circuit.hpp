#pragma once
// A track's closed route: its waypoints are the direct children of the route object, in child order.
// The AI karts follow it and the race start hands its waypoints to the level.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class WaypointCircuit;

struct WaypointList {
    WaypointCircuit* circuit = nullptr;
    std::vector<engine::GameObject*> items;  // waypoint objects in route order
};

class WaypointCircuit : public engine::Component {
public:
    // Designer fields
    bool smoothRoute = true;  // a curve through the points instead of straight segments

    // Run-time state
    WaypointList waypointList;

    const std::vector<engine::GameObject*>& Waypoints() const { return waypointList.items; }

    void Awake() override;
    void DeclareFields(engine::FieldSet& f) override { f("smoothRoute", smoothRoute); }
};

}  // namespace tricircuit
