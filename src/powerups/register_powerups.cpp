#include "game/register.hpp"
#include "powerups/coin.hpp"
#include "powerups/coins_collected_text.hpp"
#include "powerups/death_count_text.hpp"

namespace tricircuit {

void RegisterPowerUpComponents(engine::ComponentRegistry& registry) {
    registry.Add<Coin>("Coin");
    registry.Add<CoinsCollectedText>("CoinsCollectedText");
    registry.Add<DeathCountText>("DeathCountText");
}

}  // namespace tricircuit
