#include "game/register.hpp"

namespace tricircuit {

void RegisterFrontendComponents(engine::ComponentRegistry& registry) {}

}  // namespace tricircuit
