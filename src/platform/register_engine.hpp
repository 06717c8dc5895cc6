#pragma once
// Registers every component of the engine (physics, audio, render, UI) by the names scene files use; a
// game adds its own components to the same registry.
#include "platform/core/registry.hpp"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
