#pragma once
// What the game's subsystems add to the run report (--report), gathered while the scene still runs.
#include <nlohmann/json.hpp>

#include "platform/core/engine.hpp"

namespace tricircuit {

void AddGameReport(engine::Engine& engine, nlohmann::ordered_json& report);

}  // namespace tricircuit
