#pragma once
// The sounds the game makes without any sound file: an engine loop, a tyre skid loop, a button click
// and two music loops. Named "synth:<name>" in designer data; rendered on first play.
#include <optional>
#include <string_view>

#include "platform/audio/mixer.hpp"

namespace engine {

// Length in seconds of a synthesised clip without rendering it, or nothing for an unknown name.
std::optional<double> SynthLength(std::string_view name);
// The rendered clip at the given sample rate, or nothing for an unknown name.
std::optional<ClipData> RenderSynth(std::string_view name, int rate);

}  // namespace engine
