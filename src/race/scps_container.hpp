#pragma once
// A track's standings waypoints in driving order; the last one is the lap line. Each waypoint object's
// renderer is its checkpoint marker.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class SCPSContainer : public engine::Component {
public:
    // Designer fields
    std::vector<engine::GameObject*> wp;
    engine::GameObject* target = nullptr;  // not read by the game
    float WaypointRadius = 15.0f;          // m: a kart closer than this to its next waypoint has reached it

    void DeclareFields(engine::FieldSet& f) override {
        f("wp", wp)("target", target)("WaypointRadius", WaypointRadius);
    }
};

}  // namespace tricircuit
