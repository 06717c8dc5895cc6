#include "platform/audio/audio_synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/synth_voices.hpp"

namespace engine {
namespace {

using synth::kTau;
using synth::Mono;
using synth::Noise;

// Engine loop at pitch 1: a 72 Hz firing note whose strong upper harmonics (360-720 Hz) carry it on
// small phone speakers, which play little below 300 Hz, with a rasp on each firing pulse. 72 whole
// cycles in the one-second loop, and noise that repeats with the loop, so it cycles without a seam.
ClipData EngineLoop(int rate) {
    ClipData c = Mono(rate, 1.0);
    const double f = 72.0;
    float rough = 0.0f, previous = 0.0f;
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = static_cast<double>(i) / c.frames;  // 0..1 over the loop
        const double p = kTau * f * t;
        const double firing = std::pow(0.5 + 0.5 * std::cos(p), 6.0);  // one pulse per cycle
        const float noise = Noise(static_cast<std::uint32_t>(i));
        rough += 0.5f * ((noise - previous) - rough);  // the hiss above a few kHz, softened
        previous = noise;
        double tone = 0.2 * std::sin(p) + 0.14 * std::sin(2 * p + 0.5) + 0.12 * std::sin(3 * p + 1.1) +
                      0.15 * std::sin(4 * p + 0.3);
        for (int k = 5; k <= 12; ++k) tone += 0.26 / (1.0 + 0.08 * (k - 5)) * std::sin(k * p + 0.7 * k);
        c.samples[i] = static_cast<float>(0.5 * tone + 0.1 * firing - 0.02 + 0.5 * rough * firing);
    }
    return c;
}

// Tyre squeal: a wavering tone near 1 kHz over a band of hiss; the waver has whole cycles per loop.
ClipData SkidLoop(int rate) {
    ClipData c = Mono(rate, 2.0);
    double phase = 0.0;
    float low = 0.0f, band = 0.0f;
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double u = static_cast<double>(i) / c.frames;
        const double f = 1050.0 + 60.0 * std::sin(kTau * 3 * u) + 25.0 * std::sin(kTau * 7 * u + 1.0);
        phase += kTau * f / rate;
        const float noise = Noise(static_cast<std::uint32_t>(i + 4242));
        low += 0.25f * (noise - low);
        band += 0.5f * ((noise - low) - band);
        const double swell = 0.75 + 0.25 * std::sin(kTau * 2 * u);
        c.samples[i] = static_cast<float>(swell * (0.32 * std::sin(phase) + 0.1 * std::sin(2 * phase)) + 0.25 * band);
    }
    return c;
}

// Button click: a short bright tick with a soft body.
ClipData Click(int rate) {
    ClipData c = Mono(rate, 0.06);
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        c.samples[i] = static_cast<float>(0.6 * std::sin(kTau * 1900.0 * t) * std::exp(-t / 0.006) +
                                          0.35 * std::sin(kTau * 620.0 * t) * std::exp(-t / 0.02));
    }
    return c;
}

// The built-in sounds first; AddSynth appends or replaces.
std::vector<SynthRecipe>& Recipes() {
    static std::vector<SynthRecipe> recipes{
        {"synth:engine", 1.0, EngineLoop, 48000, false},
        {"synth:skid", 2.0, SkidLoop, 48000, false},
        {"synth:click", 0.06, Click, 48000, false},
    };
    return recipes;
}

const SynthRecipe* Find(std::string_view name) {
    for (const SynthRecipe& r : Recipes())
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace

void AddSynth(SynthRecipe recipe) {
    auto& recipes = Recipes();
    auto same =
        std::find_if(recipes.begin(), recipes.end(), [&](const SynthRecipe& r) { return r.name == recipe.name; });
    if (same == recipes.end()) recipes.push_back(std::move(recipe));
}

std::vector<std::string> PrefetchedSynths() {
    std::vector<std::string> names;
    for (const SynthRecipe& r : Recipes())
        if (r.prefetch) names.push_back(r.name);
    return names;
}

std::optional<double> SynthLength(std::string_view name) {
    const SynthRecipe* r = Find(name);
    return r ? std::optional<double>(r->seconds) : std::nullopt;
}

std::optional<ClipData> RenderSynth(std::string_view name, int rate) {
    const SynthRecipe* r = Find(name);
    if (!r) return std::nullopt;
    return r->render(std::min(rate, r->maxRate));
}

}  // namespace engine
