#include "game/register.hpp"

namespace tricircuit {

void RegisterPlayerDataComponents(engine::ComponentRegistry& registry) {}

}  // namespace tricircuit
