#pragma once
// A fixed integer hash for deterministic look-alike randomness (noise waveforms, shape jitter, prop
// placement) that must never draw from the game's seeded random sequence.
#include <cstdint>

namespace engine {

// Mixes all 32 bits of x into every bit of the result.
constexpr std::uint32_t Mix32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

}  // namespace engine
