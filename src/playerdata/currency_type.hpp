/*
 * Gives the two currencies fixed numbers: coins 0, gems 1.
 */
#pragma once

namespace tricircuit {

enum class CurrencyType { Coins = 0, Gems = 1 };

}  // namespace tricircuit
