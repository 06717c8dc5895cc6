#pragma once
// A bubble round the kart for 6 s of game time: the firing step switches its object on, and its end
// switches it off again. It has no effect of its own beyond its collider and its look.
#include "vehicles/power_up_effects.hpp"

namespace tricircuit {

class Shield : public PowerUpEffects {
public:
    void EnablePower() override;
    void DisablePower() override;

private:
    engine::Routine EndRoutine();
};

}  // namespace tricircuit
