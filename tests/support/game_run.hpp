#pragma once
// Runs the real executable headless in a fresh directory, as CI and players' bug reports do, and reads
// what it left: the run report, its output and the analytics file of its data directory. RunScripted
// runs it on a given directory (a second launch sees the first one's profile) with a script of presses.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/engine_fixture.hpp"

namespace tricircuit::testing {

struct GameRun {
    int exitCode;
    nlohmann::json report;
    std::string output;
    std::vector<nlohmann::json> analytics;  // the lines of analytics.jsonl
};

inline GameRun RunGame(const std::string& arguments, const std::string& name) {
    const auto dir = FreshDirectory(name);
    const auto report = dir / "report.json";
    const auto output = dir / "output.txt";
    const std::string command = std::string(TRICIRCUIT_BINARY) + " --headless --data-dir " + (dir / "data").string() +
                                " --report " + report.string() + " " + arguments + " > " + output.string() + " 2>&1";
    GameRun run{std::system(command.c_str()), {}, {}, {}};
    if (std::ifstream in(report); in) run.report = nlohmann::json::parse(in, nullptr, false);
    std::ifstream out(output);
    run.output.assign(std::istreambuf_iterator<char>(out), {});
    std::ifstream events(dir / "data" / "analytics.jsonl");
    for (std::string line; std::getline(events, line);)
        run.analytics.push_back(nlohmann::json::parse(line, nullptr, false));
    return run;
}

struct ScriptedRun {
    int exitCode = -1;
    nlohmann::json report;
    std::string output;
};

inline ScriptedRun RunScripted(const std::filesystem::path& dir, const std::string& name, const std::string& arguments,
                               const std::string& script = {}) {
    std::filesystem::create_directories(dir);
    const auto report = dir / (name + ".json");
    const auto output = dir / (name + ".txt");
    std::string command = std::string(TRICIRCUIT_BINARY) + " --headless --data-dir " + (dir / "data").string() +
                          " --report " + report.string() + " " + arguments;
    if (!script.empty()) {
        const auto file = dir / (name + ".script.json");
        std::ofstream(file) << script;
        command += " --script " + file.string();
    }
    command += " > " + output.string() + " 2>&1";
    ScriptedRun run;
    run.exitCode = std::system(command.c_str());
    if (std::ifstream in(report); in) run.report = nlohmann::json::parse(in, nullptr, false);
    std::ifstream out(output);
    run.output.assign(std::istreambuf_iterator<char>(out), {});
    return run;
}

}  // namespace tricircuit::testing
