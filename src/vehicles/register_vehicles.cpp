/*
 * Binds the vehicle component classes to text names in the engine's component registry. A single
 * function makes one Add call per class, keeps no state and creates no component itself. The name
 * strings match the class spellings, and three camera classes also pass an execution order.
 */
#include "game/register.hpp"
#include "platform/core/execution_order.hpp"
#include "vehicles/ai_skid_marks.hpp"
#include "vehicles/arcade_ai_vehicle_controller.hpp"
#include "vehicles/arcade_vehicle_controller.hpp"
#include "vehicles/cameras/cam_follow.hpp"
#include "vehicles/cameras/camera_follow.hpp"
#include "vehicles/cameras/camera_look_at.hpp"
#include "vehicles/cameras/drag_cam.hpp"
#include "vehicles/cameras/match_local_pos.hpp"
#include "vehicles/car_attributes.hpp"
#include "vehicles/car_data.hpp"
#include "vehicles/car_model_parts.hpp"
#include "vehicles/car_selection_controller.hpp"
#include "vehicles/deer.hpp"
#include "vehicles/input_manager.hpp"
#include "vehicles/power_hit.hpp"
#include "vehicles/power_up_effects.hpp"
#include "vehicles/skid_marks.hpp"
#include "vehicles/surface_type.hpp"
#include "vehicles/suspension2.hpp"
#include "vehicles/waypoint_circuit.hpp"
#include "vehicles/waypoint_progress_tracker.hpp"
#include "vehicles/wheel_customization.hpp"

namespace tricircuit {

void RegisterVehicleComponents(engine::ComponentRegistry& registry) {
    registry.Add<WaypointCircuit>("WaypointCircuit");
    // The tracker needs the geometry the circuit caches, yet neither passes an order value: the
    // circuit builds its cache in Awake, and the tracker looks the circuit up in Start.
    registry.Add<WaypointProgressTracker>("WaypointProgressTracker");
    registry.Add<SurfaceType>("SurfaceType");
    registry.Add<ArcadeAiVehicleController>("ArcadeAiVehicleController");
    registry.Add<InputManager>("InputManager");
    registry.Add<CarAttributes>("CarAttributes");
    registry.Add<ArcadeVehicleController>("ArcadeVehicleController");
    registry.Add<CarSelectionController>("CarSelectionController");
    // The base can be registered as a component of its own since none of the methods it declares
    // is pure virtual; its EnablePower does nothing.
    registry.Add<PowerUpEffects>("PowerUpEffects");
    registry.Add<PowerHit>("PowerHit");
    registry.Add<Suspension2>("Suspension2");
    registry.Add<SkidMarks>("SkidMarks");
    registry.Add<AiSkidMarks>("AiSkidMarks");
    // These three share one order value, so it sets no precedence among them; DragCam and
    // matchLocalPos pass none.
    registry.Add<CamFollow>("CamFollow", engine::order::kCameraRigs);
    registry.Add<CameraFollow>("CameraFollow", engine::order::kCameraRigs);
    registry.Add<CameraLookAt>("CameraLookAt", engine::order::kCameraRigs);
    registry.Add<DragCam>("DragCam");
    registry.Add<matchLocalPos>("matchLocalPos");
    // The car models shown in the garage and driven in the race.
    registry.Add<CarData>("CarData");
    registry.Add<WheelType>("WheelType");
    registry.Add<AccessoryPoint>("AccessoryPoint");
    registry.Add<WheelCustomization>("WheelCustomization");
    registry.Add<Deer>("Deer");
}

}  // namespace tricircuit
