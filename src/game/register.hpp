/*
 * Declares a registration function for each game subsystem and chains them after the engine's own
 * in RegisterAllComponents, so one call fills a registry. A new subsystem needs both a declaration
 * here and a call in that function.
 */
#pragma once
// The one place that fills the component registry: every subsystem registers its own components.
#include "platform/register_engine.hpp"

namespace tricircuit {

// Game components, one function per subsystem folder.
void RegisterRaceComponents(engine::ComponentRegistry& registry);
void RegisterVehicleComponents(engine::ComponentRegistry& registry);
void RegisterPowerUpComponents(engine::ComponentRegistry& registry);
void RegisterGarageComponents(engine::ComponentRegistry& registry);
void RegisterCharacterComponents(engine::ComponentRegistry& registry);
void RegisterFrontendComponents(engine::ComponentRegistry& registry);
void RegisterPlayerDataComponents(engine::ComponentRegistry& registry);
void RegisterServiceComponents(engine::ComponentRegistry& registry);
void RegisterPresentationComponents(engine::ComponentRegistry& registry);

// Being defined in a header, the function must stay inline, or several source files including it
// would each define it and the link would fail.
inline void RegisterAllComponents(engine::ComponentRegistry& registry) {
    engine::RegisterEngineComponents(registry);
    RegisterRaceComponents(registry);
    RegisterVehicleComponents(registry);
    RegisterPowerUpComponents(registry);
    RegisterGarageComponents(registry);
    RegisterCharacterComponents(registry);
    RegisterFrontendComponents(registry);
    RegisterPlayerDataComponents(registry);
    RegisterServiceComponents(registry);
    RegisterPresentationComponents(registry);
}

}  // namespace tricircuit
