#include "game/register.hpp"

namespace tricircuit {

void RegisterGarageComponents(engine::ComponentRegistry& registry) {}

}  // namespace tricircuit
