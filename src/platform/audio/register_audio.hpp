#pragma once
// Registers the audio components by the names scene files use.
#include "platform/core/registry.hpp"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
