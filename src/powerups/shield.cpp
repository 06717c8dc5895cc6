/*
 * Ends the shield six seconds after it is enabled: its fields are reset, its object is switched
 * off and the base finishes.
 */
#include "powerups/shield.hpp"

#include "platform/core/game_object.hpp"
#include "powerups/power_up_end.hpp"

namespace tricircuit {

void Shield::EnablePower() { StartCoroutine(EndRoutine()); }

engine::Routine Shield::EndRoutine() {
    co_await engine::WaitForSeconds(6);
    DisablePower();
}

void Shield::DisablePower() {
    ResetPowerUpFields(*this);
    gameObject()->SetActive(false);
    PowerUpEffects::DisablePower();
}

}  // namespace tricircuit
