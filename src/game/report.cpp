#include "game/report.hpp"

namespace tricircuit {

void AddGameReport(engine::Engine& engine, nlohmann::ordered_json& report) {}

}  // namespace tricircuit
