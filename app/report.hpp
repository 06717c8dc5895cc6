#pragma once
// The JSON summary of a run (--report): frames, times, the log and every preference at exit, plus what
// the game's subsystems add.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine.hpp"

namespace tricircuit {

struct RunFigures {
    long frames = 0;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
    std::string scene;                // active at the end of the run, before the quit tears it down
    std::vector<std::string> scenes;  // every scene loaded, in order
};

nlohmann::ordered_json BuildReport(engine::Engine& engine, const RunFigures& figures);
bool WriteReport(const std::filesystem::path& file, const nlohmann::ordered_json& report);

}  // namespace tricircuit
