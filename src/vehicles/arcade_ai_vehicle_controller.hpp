#pragma once
// An AI kart. The route following, power-up use and hit reactions come with the AI driver; the race
// start already places AI karts and hands them their environment's driving values.
#include "vehicles/controller.hpp"

namespace tricircuit {

class ArcadeAiVehicleController : public Controller {
public:
    // Applies the environment's driving values when gameplay starts.
    virtual void PresetValues() {}
};

}  // namespace tricircuit
