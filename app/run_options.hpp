#pragma once
// What the command line of the executable asks for.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tricircuit {

// A preference value given on the command line: an integer when its text is one, else a string.
using PrefValue = std::variant<std::int32_t, std::string>;

// The longest run --seconds accepts (about four months of simulated time).
inline constexpr double kMaxRunSeconds = 1e7;

struct RunOptions {
    bool headless = false;           // no window, no sound, fixed frame time, as fast as the CPU allows
    std::string scene;               // the first scene; empty: the game's start scene
    std::optional<long> frames;      // stop after this many frames
    std::optional<double> seconds;   // stop after this much simulated time
    float frameTime = 1.0f / 60.0f;  // s per headless frame, and per window frame when fixedFrameTime
    bool fixedFrameTime = false;     // --frame-time given: a window run advances it too, not the real time
    std::filesystem::path dataDir;   // persistent data; empty: the XDG data home
    std::filesystem::path assetDir;  // designer data
    std::uint64_t seed = 1;
    std::vector<std::pair<std::string, PrefValue>> prefs;  // --set KEY=VALUE, written before start
    std::filesystem::path report;                          // JSON summary of the run
    std::filesystem::path screenshot;                      // PNG of the last frame (with --frames, frame N)
    bool autopilot = false;                                // a scripted driver steers the player's kart
    bool untilFinish = false;            // stop once the result panel shows (--seconds still caps the run)
    int races = 1;                       // races in a row, pressing next or replay on each result panel
    std::optional<double> pauseAt;       // press the pause button at this simulated time
    bool touchControls = false;          // show the on-screen driving controls from the start
    bool demo = false;                   // no display and no explicit run length: the headless demo race
    std::string clock;                   // --clock: the calendar's start, YYYY-MM-DDTHH:MM:SS (UTC); empty: now
    std::filesystem::path script;        // --script: timed presses and checks of UI objects
    std::optional<float> adLoadLatency;  // --ad-load-latency: s from an advert's load request to its answer
    std::optional<float> adFillRate;     // --ad-fill-rate: 0..1, the share of advert loads that bring one
    int width = 1280;
    int height = 720;
};

}  // namespace tricircuit
