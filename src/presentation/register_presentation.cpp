#include "game/register.hpp"

namespace tricircuit {

void RegisterPresentationComponents(engine::ComponentRegistry& registry) {}

}  // namespace tricircuit
