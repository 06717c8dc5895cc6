#pragma once
// The generator every random draw of the game comes from, seeded at start so headless runs repeat.
// Visual effects (particles) draw from a second stream seeded alongside it, so adding, removing or
// retuning an effect never changes how a race runs.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed) {
        Engine().seed(seed);
        Effects().seed(seed ^ 0x9e3779b97f4a7c15ull);
    }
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
    // Float in [min, max] from the effects' stream.
    static float EffectRange(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(Effects());
    }
    static float effectValue() { return EffectRange(0.0f, 1.0f); }

private:
    static std::mt19937_64& Engine() {
        static std::mt19937_64 generator(1);
        return generator;
    }
    static std::mt19937_64& Effects() {
        static std::mt19937_64 generator(1 ^ 0x9e3779b97f4a7c15ull);
        return generator;
    }
};

}  // namespace engine
