#pragma once
// The run report's car and driver: what the player's kart (or the menu's showroom) actually shows, read
// from the scene objects, so a headless run can be checked against the stored garage records.
#include <nlohmann/json.hpp>

#include "platform/core/engine.hpp"

namespace tricircuit {

void AddCarAndDriverReport(engine::Engine& engine, nlohmann::ordered_json& report);

}  // namespace tricircuit
