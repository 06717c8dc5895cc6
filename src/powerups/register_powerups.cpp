/*
 * Binds each power-up and pickup class to the string name the registry will know it by, in one
 * call that fills the registry it is given and keeps no state of its own.
 */
#include "game/register.hpp"
#include "powerups/booster.hpp"
#include "powerups/coin.hpp"
#include "powerups/coins_collected_text.hpp"
#include "powerups/death_count_text.hpp"
#include "powerups/rocket.hpp"
#include "powerups/shield.hpp"
#include "powerups/spring.hpp"

namespace tricircuit {

void RegisterPowerUpComponents(engine::ComponentRegistry& registry) {
    registry.Add<Coin>("Coin");
    registry.Add<CoinsCollectedText>("CoinsCollectedText");
    registry.Add<DeathCountText>("DeathCountText");
    // The power-up kinds: subclasses of PowerUpEffects, the base the karts hold.
    registry.Add<Rocket>("Rocket");
    registry.Add<Shield>("Shield");
    registry.Add<Spring>("Spring");
    registry.Add<Booster>("Booster");
}

}  // namespace tricircuit
