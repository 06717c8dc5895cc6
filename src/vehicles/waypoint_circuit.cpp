#include "vehicles/waypoint_circuit.hpp"

#include "platform/core/game_object.hpp"

namespace tricircuit {

void WaypointCircuit::Awake() {
    waypointList.circuit = this;
    waypointList.items = gameObject()->children();
}

}  // namespace tricircuit
