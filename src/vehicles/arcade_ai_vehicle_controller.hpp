#pragma once
// An AI kart. The route following, power-up use and hit reactions come with the AI driver; the race
// start already places AI karts and hands them their environment's driving values.
#include <string>

#include <glm/glm.hpp>

#include "vehicles/car_attributes.hpp"
#include "vehicles/controller.hpp"
#include "vehicles/surface_type.hpp"

namespace tricircuit {

class ArcadeAiVehicleController : public Controller {
public:
    // Applies the environment's driving values when gameplay starts.
    virtual void PresetValues() {}
    // The ground test; the AI driver's own replaces this one.
    virtual bool grounded() { return false; }

    // Run-time state
    glm::vec3 carVelocity{0.0f};                  // m/s in the kart body's axes (x sideways, z forward)
    CarAttributes* carAttributes = nullptr;
    SurfaceType* currentSurface = nullptr;        // set by the AI skid marks
    const Terrain* currentTerrain = nullptr;      // set by the AI skid marks; an entry of carAttributes->surfaces
    int currentNode = 0;                          // the kart's node on its waypoint list
    std::string carName;                          // the kart's name
    float distanceFromWaypoint = 0.0f;            // m to the race controller's current waypoint
};

}  // namespace tricircuit
