#include "game/register.hpp"

namespace tricircuit {

void RegisterRaceComponents(engine::ComponentRegistry& registry) {}

}  // namespace tricircuit
