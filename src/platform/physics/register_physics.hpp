#pragma once
// Registers the physics components by the names scene files use.
#include "platform/core/registry.hpp"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
