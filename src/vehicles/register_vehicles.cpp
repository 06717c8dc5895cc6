#include "game/register.hpp"

namespace tricircuit {

void RegisterVehicleComponents(engine::ComponentRegistry& registry) {}

}  // namespace tricircuit
