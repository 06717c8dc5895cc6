#pragma once
// The runner's view of whole races: it records each race's result when the result panel shows, and for
// runs that ask for more races presses next (or replay, on a world's last track) on the result panel.
// It also writes the run report's "race" and "races".
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/subsystem.hpp"

namespace engine {
class Engine;
}

namespace tricircuit {

struct RaceResult {
    int place = 0;
    std::string finishedText;
    std::string shownPlace;  // the place the result panel shows, once it has slid in
    int reward = 0;
    int laps = 0;                  // the player's laps as the standings count them
    std::vector<double> lapTimes;  // s, the player's completed laps
    bool finished = false;
    std::vector<std::pair<std::string, int>> keysWritten;
    long residentKb = 0;  // the process's resident memory when the result panel showed
    long heapKb = 0;      // of it, heap blocks in use then (0 where the C library does not say)
    double seconds = 0;   // s of simulated time from the race's scene load to its result panel
};

class RaceDriver : public engine::Subsystem {
public:
    // Settings
    int racesWanted = 1;      // results to see before the run is done
    double pressAfter = 1.0;  // s of real time the result panel is shown before a button is pressed
    double pauseAt = -1.0;    // s of simulated time at which the pause button is pressed; < 0: never

    void EndFrame(engine::Engine& engine) override;
    void SceneUnloading(engine::Engine& engine, engine::Scene& scene) override;

    // Every wanted race has shown its result panel, and the last one has slid in.
    bool done() const { return static_cast<int>(results_.size()) >= racesWanted && settled_; }
    // Every wanted race has shown its result panel.
    bool finished() const { return static_cast<int>(results_.size()) >= racesWanted; }
    const std::vector<RaceResult>& results() const { return results_; }
    // The report's "race" (the last result, or the race as it stands) and, with several races, "races".
    void AddReport(engine::Engine& engine, nlohmann::ordered_json& report) const;

private:
    static RaceResult Current(engine::Engine& engine);
    void PressResultButton(engine::Engine& engine);
    void PressPause(engine::Engine& engine);

    std::vector<RaceResult> results_;
    bool wasShown_ = false;  // the result panel was up at the end of the last frame
    double shownAt_ = 0.0;
    double raceStart_ = 0.0;  // s of simulated time when the race's scene was loaded
    bool pressed_ = false;
    bool settled_ = false;
    bool paused_ = false;
};

}  // namespace tricircuit
