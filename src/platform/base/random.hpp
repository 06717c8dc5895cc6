#pragma once
// The one generator every random draw of the game comes from, seeded at start so headless runs repeat.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed) { Engine().seed(seed); }
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
    }
    // Float in [min, max].
    static float Range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(Engine());
    }
    static float value() { return Range(0.0f, 1.0f); }

private:
    static std::mt19937_64& Engine() {
        static std::mt19937_64 generator(1);
        return generator;
    }
};

}  // namespace engine
