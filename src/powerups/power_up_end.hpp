#pragma once
// What every power-up kind resets when it ends: not running, a full slot timer (AI power-ups have
// none), no longer granted, a 6 s run time and no time run.
#include "vehicles/power_up_effects.hpp"

namespace tricircuit {

inline void ResetPowerUpFields(PowerUpEffects& power) {
    power.powerEnable = false;
    if (power.timer) power.timer->fillAmount = 1.0f;
    power.isActive = false;
    power.powerUpTimer = 6.0f;
    power.lerpValue = 0.0f;
}

}  // namespace tricircuit
