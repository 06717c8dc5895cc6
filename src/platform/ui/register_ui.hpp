#pragma once
// Registers the UI components by the names scene files use.
#include "platform/core/registry.hpp"

namespace engine {

void RegisterUIComponents(ComponentRegistry& registry);

}  // namespace engine
