#include "game/register.hpp"

namespace tricircuit {

void RegisterCharacterComponents(engine::ComponentRegistry& registry) {}

}  // namespace tricircuit
