#include "game_report.hpp"

#include "autopilot.hpp"
#include "race_driver.hpp"

namespace tricircuit {

void AddGameReport(engine::Engine& engine, nlohmann::ordered_json& report) {
    AddKartsReport(engine, report);
    if (const RaceDriver* driver = engine.GetSubsystem<RaceDriver>()) driver->AddReport(engine, report);
}

}  // namespace tricircuit
