#include "game/register.hpp"

namespace tricircuit {

void RegisterServiceComponents(engine::ComponentRegistry& registry) {}

}  // namespace tricircuit
