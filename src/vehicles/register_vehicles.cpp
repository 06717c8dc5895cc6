#include "game/register.hpp"
#include "vehicles/arcade_ai_vehicle_controller.hpp"
#include "vehicles/input_manager.hpp"
#include "vehicles/surface_type.hpp"
#include "vehicles/waypoint_circuit.hpp"

namespace tricircuit {

void RegisterVehicleComponents(engine::ComponentRegistry& registry) {
    registry.Add<WaypointCircuit>("WaypointCircuit");
    registry.Add<SurfaceType>("SurfaceType");
    registry.Add<ArcadeAiVehicleController>("ArcadeAiVehicleController");
    registry.Add<InputManager>("InputManager");
}

}  // namespace tricircuit
