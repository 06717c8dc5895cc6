/*
 * Switches a kart's boost on and off. EnablePower sets the flames, boost value and flags and
 * starts a coroutine that calls DisablePower after the wait. DisablePower ends the boost on the
 * kart, resets the shared power-up fields, turns its own object off and hands over to the base
 * class.
 */
#include "powerups/booster.hpp"

#include "platform/core/engine.hpp"
#include "powerups/power_up_end.hpp"
#include "vehicles/car_attributes.hpp"

namespace tricircuit {

namespace {

void ShowFlames(const CarAttributes& car, bool on) {
    for (engine::GameObject* flame : car.Boosters)
        if (flame) flame->SetActive(on);
}

bool IsPlayers(const CarAttributes& car) { return car.gameObject()->CompareTag("Player"); }

}  // namespace

void Booster::DeclareFields(engine::FieldSet& f) {
    PowerUpEffects::DeclareFields(f);
    f("isDestructible", isDestructible);
}

void Booster::EnablePower() {
    if (parentCar) {
        ShowFlames(*parentCar, true);
        parentCar->boostVelocity = 1.1f;
        parentCar->isBooster = true;
        // An empty std::function throws when called, so the effect is skipped unless one is
        // installed.
        if (IsPlayers(*parentCar) && showBoosterEffect) showBoosterEffect(true);
        if (isDestructible) parentCar->isdestructible = true;
    }
    // Started even without a parent kart, so the fields are still reset and the object turned off.
    StartCoroutine(EndRoutine());
}

engine::Routine Booster::EndRoutine() {
    co_await engine::WaitForSeconds(6);
    DisablePower();
}

void Booster::DisablePower() {
    if (parentCar) {
        ShowFlames(*parentCar, false);
        parentCar->isBooster = false;
        parentCar->boostVelocity = 0.95f;
    }
    ResetPowerUpFields(*this);
    gameObject()->SetActive(false);
    // Cleared whether or not this booster set it.
    if (parentCar) {
        parentCar->isdestructible = false;
        if (IsPlayers(*parentCar) && showBoosterEffect) showBoosterEffect(false);
    }
    PowerUpEffects::DisablePower();
}

}  // namespace tricircuit
