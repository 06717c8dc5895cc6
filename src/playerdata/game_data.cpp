/*
 * Counts the coins flagged true against all known ids, multiplying before dividing, so 2 of 3
 * gives 66.
 */
#include "playerdata/game_data.hpp"

namespace tricircuit {

int GameData::GetPercentageComplete() const {
    if (coinsCollected.empty()) return -1;
    int collected = 0;
    for (const auto& [id, isCollected] : coinsCollected)
        if (isCollected) ++collected;
    return static_cast<int>(std::int64_t{collected} * 100 / static_cast<std::int64_t>(coinsCollected.size()));
}

}  // namespace tricircuit
