#include "game/register.hpp"

namespace tricircuit {

void RegisterPlatformComponents(engine::ComponentRegistry& registry) {}

}  // namespace tricircuit
