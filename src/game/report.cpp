/*
 * Fills the game's part of the report through AddKartsReport.
 */
#include "game/report.hpp"

#include "vehicles/autopilot.hpp"

namespace tricircuit {

void AddGameReport(engine::Engine& engine, nlohmann::ordered_json& report) { AddKartsReport(engine, report); }

}  // namespace tricircuit
