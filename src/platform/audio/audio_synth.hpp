#pragma once
// Sounds made without any sound file, named "synth:<name>" in designer data and rendered on first play:
// the built-in engine loop ("synth:engine"), tyre skid loop ("synth:skid") and button click
// ("synth:click"), and whatever a game adds (its music loops, composed from synth_voices.hpp).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/mixer.hpp"

namespace engine {

struct SynthRecipe {
    std::string name;  // "synth:<name>"
    double seconds;    // the clip's length
    ClipData (*render)(int rate);
    int maxRate;    // frames per second the sound needs at most; the mixer resamples
    bool prefetch;  // long to render: an audio device renders it ahead, when it opens
};

// Makes a sound available by its name; a name already present keeps its recipe.
void AddSynth(SynthRecipe recipe);
// The names of the sounds rendered ahead.
std::vector<std::string> PrefetchedSynths();

// Length in seconds of a synthesised clip without rendering it, or nothing for an unknown name.
std::optional<double> SynthLength(std::string_view name);
// The rendered clip at the given sample rate, or nothing for an unknown name.
std::optional<ClipData> RenderSynth(std::string_view name, int rate);

}  // namespace engine
