#include "game/register.hpp"

namespace tricircuit {

void RegisterPowerUpComponents(engine::ComponentRegistry& registry) {}

}  // namespace tricircuit
