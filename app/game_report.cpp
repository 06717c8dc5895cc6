#include "game_report.hpp"

#include "autopilot.hpp"

namespace tricircuit {

void AddGameReport(engine::Engine& engine, nlohmann::ordered_json& report) { AddKartsReport(engine, report); }

}  // namespace tricircuit
