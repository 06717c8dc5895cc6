#include "command_line.hpp"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

#include "platform/storage/atomic_file.hpp"

namespace tricircuit {
namespace {

bool HasDisplay() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var); v && *v) return true;
    return false;
}

}  // namespace

std::optional<RunOptions> ParseCommandLine(int argc, char** argv, int& exitCode) {
    RunOptions o;
    o.assetDir = TRICIRCUIT_ASSET_DIR;
    CLI::App app{"Tricircuit: arcade kart racing"};
    app.set_version_flag("--version", std::string("tricircuit ") + TRICIRCUIT_VERSION);
    long frames = 0;
    double seconds = 0.0;
    std::vector<std::string> sets;
    app.add_flag("--headless", o.headless, "Run without window or sound, with a fixed frame time");
    app.add_option("--scene", o.scene, "The first scene to load (default: the game's start scene)");
    auto* framesOpt = app.add_option("--frames", frames, "Stop after N frames")->check(CLI::PositiveNumber);
    auto* secondsOpt = app.add_option("--seconds", seconds, "Stop after S seconds of simulated time")
                           ->check(CLI::PositiveNumber);
    framesOpt->excludes(secondsOpt);
    app.add_option("--frame-time", o.frameTime, "Seconds per headless frame (default 1/60)")
        ->check(CLI::Range(0.0001f, 1.0f));
    app.add_option("--data-dir", o.dataDir, "Persistent data directory (default: the XDG data home)");
    app.add_option("--asset-dir", o.assetDir, "Designer data directory")->check(CLI::ExistingDirectory);
    app.add_option("--seed", o.seed, "Seed of the game's random generator");
    app.add_option("--set", sets, "Write a preference before start: KEY=VALUE (integers and strings)");
    app.add_option("--report", o.report, "Write a JSON summary of the run to FILE");
    app.add_option("--screenshot", o.screenshot, "Save the last frame (frame N with --frames) as PNG");
    app.add_flag("--autopilot", o.autopilot, "A scripted driver steers the player's kart");
    app.add_flag("--touch-controls", o.touchControls, "Show the on-screen driving controls from the start");
    app.add_option("--width", o.width, "Window or screenshot width")->check(CLI::Range(64, 8192));
    app.add_option("--height", o.height, "Window or screenshot height")->check(CLI::Range(64, 8192));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = app.exit(e);
        return std::nullopt;
    }
    for (const std::string& s : sets) {
        const auto eq = s.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::cerr << "--set expects KEY=VALUE, got '" << s << "'\n";
            exitCode = 2;
            return std::nullopt;
        }
        o.prefs.emplace_back(s.substr(0, eq), s.substr(eq + 1));
    }
    if (framesOpt->count()) o.frames = frames;
    if (secondsOpt->count()) o.seconds = seconds;
    if (o.dataDir.empty()) o.dataDir = engine::DefaultDataDirectory();
    if (!o.headless && !HasDisplay()) {
        // Without a display the game shows what it can: a headless demo race.
        o.headless = true;
        if (!o.frames && !o.seconds) {
            o.demo = true;
            o.autopilot = true;
        }
    }
    return o;
}

}  // namespace tricircuit
