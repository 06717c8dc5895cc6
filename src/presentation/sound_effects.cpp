#include "presentation/sound_effects.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/audio/audio_synth.hpp"
#include "platform/audio/synth_voices.hpp"

namespace tricircuit {
namespace {

using engine::ClipData;
using engine::synth::kTau;
using engine::synth::Mono;
using engine::synth::Noise;

// The last stretch of an effect fades to silence, so it never ends on a click.
ClipData FadeTail(ClipData c, double seconds) {
    const auto n = std::min(c.frames, static_cast<std::size_t>(seconds * c.rate));
    for (std::size_t i = 0; i < n; ++i) c.samples[c.frames - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
    return c;
}

// Band-limited noise for the effects: hiss through a one-pole low-pass whose corner (Hz) the caller moves.
struct FilteredNoise {
    float low = 0.0f;
    std::uint32_t seed;
    explicit FilteredNoise(std::uint32_t s) : seed(s) {}
    float Next(double cornerHz, int rate) {
        const float a = static_cast<float>(1.0 - std::exp(-kTau * cornerHz / rate));
        low += a * (Noise(seed++) - low);
        return low;
    }
};

// Coin pickup: two bright bell notes, the second higher and ringing on.
ClipData CoinPickup(int rate) {
    ClipData c = Mono(rate, 0.45);
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double first =
            t < 0.08 ? std::exp(-t / 0.05) * (std::sin(kTau * 1319 * t) + 0.3 * std::sin(kTau * 2638 * t)) : 0.0;
        const double u = t - 0.07;
        const double second =
            u > 0.0 ? std::exp(-u / 0.12) * (std::sin(kTau * 1976 * u) + 0.3 * std::sin(kTau * 3952 * u)) : 0.0;
        c.samples[i] = static_cast<float>(0.45 * (first + second) * std::min(1.0, t / 0.002));
    }
    return FadeTail(std::move(c), 0.05);
}

// An impact: a thump whose pitch falls from base + sweep to base, a burst of noise whose brightness
// falls with it, and (for metal) a clank of inharmonic partials.
struct Impact {
    double seconds, baseHz, sweepHz, sweepRate, thumpDecay, thump;
    double noiseHz, noiseFall, noiseDecay, noise, clank;
    std::uint32_t seed;
};

ClipData RenderImpact(int rate, const Impact& k) {
    ClipData c = Mono(rate, k.seconds);
    FilteredNoise burst(k.seed);
    double phase = 0.0;
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        phase += kTau * (k.baseHz + k.sweepHz * std::exp(-t * k.sweepRate)) / rate;
        const double thump = std::sin(phase) * std::exp(-t * k.thumpDecay);
        const double noise =
            burst.Next(k.noiseHz * std::exp(-t * k.noiseFall) + 350.0, rate) * std::exp(-t * k.noiseDecay);
        const double clank =
            (std::sin(kTau * 523 * t) + 0.7 * std::sin(kTau * 1187 * t) + 0.5 * std::sin(kTau * 1893 * t)) *
            std::exp(-t * 14.0);
        c.samples[i] = static_cast<float>(std::tanh(k.thump * thump + k.noise * noise + k.clank * clank) * 0.8);
    }
    return FadeTail(std::move(c), 0.05);
}

// Crash into a barrier: a thump, a burst of rubble and a metallic clank.
ClipData Crash(int rate) {
    return RenderImpact(rate, {0.7, 40.0, 80.0, 25.0, 10.0, 0.9, 3000.0, 4.0, 7.0, 2.2, 0.3, 777});
}

// Hit by a power-up: a deep boom with a crackling tail.
ClipData Hit(int rate) {
    return RenderImpact(rate, {0.9, 55.0, 140.0, 18.0, 5.0, 1.1, 1800.0, 2.5, 4.0, 2.5, 0.0, 4242});
}

// A power-up fired: a whoosh of noise whose band sweeps up and away.
ClipData Fire(int rate) {
    ClipData c = Mono(rate, 0.6);
    FilteredNoise air(31337);
    float previous = 0.0f;
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const float low = air.Next(400.0 + 5000.0 * t, rate);
        const float band = low - previous * 0.6f;
        previous = low;
        const double envelope = std::min(1.0, t / 0.03) * std::exp(-t * 5.0);
        c.samples[i] =
            static_cast<float>(3.0 * band * envelope + 0.2 * std::sin(kTau * (600 + 900 * t) * t) * envelope);
    }
    return FadeTail(std::move(c), 0.05);
}

// Countdown beep: a short square-ish A5.
ClipData Beep(int rate) {
    ClipData c = Mono(rate, 0.22);
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double p = kTau * 880.0 * t;
        const double e = std::min(1.0, t / 0.004) * std::min(1.0, (0.22 - t) / 0.03);
        c.samples[i] = static_cast<float>(0.4 * e * (std::sin(p) + std::sin(3 * p) / 3.0 + std::sin(5 * p) / 5.0));
    }
    return FadeTail(std::move(c), 0.05);
}

// "GO!": a bright major chord an octave over the beep, held and fading.
ClipData Go(int rate) {
    ClipData c = Mono(rate, 0.8);
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double e = std::min(1.0, t / 0.005) * std::exp(-t * 2.5);
        double v = 0.0;
        for (const double f : {1760.0, 2217.5, 2637.0}) v += std::sin(kTau * f * t) + 0.25 * std::sin(kTau * 2 * f * t);
        c.samples[i] = static_cast<float>(0.22 * e * v);
    }
    return FadeTail(std::move(c), 0.05);
}

}  // namespace

void RegisterSoundEffects() {
    engine::AddSynth({"synth:coin", 0.45, CoinPickup, 48000, false});
    engine::AddSynth({"synth:crash", 0.7, Crash, 48000, false});
    engine::AddSynth({"synth:fire", 0.6, Fire, 48000, false});
    engine::AddSynth({"synth:hit", 0.9, Hit, 48000, false});
    engine::AddSynth({"synth:beep", 0.22, Beep, 48000, false});
    engine::AddSynth({"synth:go", 0.8, Go, 48000, false});
}

}  // namespace tricircuit
