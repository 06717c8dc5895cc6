#pragma once
#include "platform/core/registry.hpp"

namespace engine {

// Cameras, lights, renderers, effects and the environment look, under the names scene files use.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
