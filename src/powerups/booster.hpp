#pragma once
// The booster power-up: 6 s of game time with the kart's flames on and its boost flags set; a destructive
// booster also knocks away AI karts that the kart runs into. When it ends the kart's boostVelocity is
// 0.95, whatever the designer gave it.
#include <functional>

#include "vehicles/power_up_effects.hpp"

namespace tricircuit {

class Booster : public PowerUpEffects {
public:
    // The race screen's booster effect: the race controller installs it while a race runs, so the player's
    // boosts show it.
    static inline std::function<void(bool)> showBoosterEffect;

    // Designer fields
    bool isDestructible = false;  // while running, AI karts that collide with this kart are knocked away

    void DeclareFields(engine::FieldSet& f) override;
    void EnablePower() override;
    void DisablePower() override;

private:
    engine::Routine EndRoutine();
};

}  // namespace tricircuit
