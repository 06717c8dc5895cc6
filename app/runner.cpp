#include "runner.hpp"

#include <algorithm>
#include <chrono>

#include "autopilot.hpp"
#include "backends.hpp"
#include "game/register.hpp"
#include "game_report.hpp"
#include "platform/base/log.hpp"
#include "platform/base/random.hpp"
#include "platform/storage/save_failures.hpp"
#include "platform/ui/ui_system.hpp"
#include "race_driver.hpp"
#include "report.hpp"
#include "script_driver.hpp"

namespace tricircuit {
namespace {

// The headless demo race (no display, no run length); every other run starts at the build list's first
// scene, the start-up screen.
constexpr const char* kDemoScene = "Desert";
constexpr double kDemoSeconds = 60.0;

void WriteStartPreferences(engine::Prefs& prefs, const RunOptions& options) {
    for (const auto& [key, value] : options.prefs) {
        if (const auto* n = std::get_if<std::int32_t>(&value)) {
            prefs.SetInt(key, *n);
            engine::Log::Info("Preference '" + key + "' set to the integer " + std::to_string(*n));
        } else {
            prefs.SetString(key, std::get<std::string>(value));
            engine::Log::Info("Preference '" + key + "' set to the string '" + std::get<std::string>(value) + "'");
        }
    }
}

// Exit code of a headless run whose saves did not all reach the disk.
constexpr int kSavesFailedExitCode = 3;
// Exit code of a run asked to finish its races (--until-finish, --races) that did not within its time.
constexpr int kRaceNotFinishedExitCode = 4;

// The demo race's outcome, for whoever started the game without a display.
void LogDemoResult(const nlohmann::ordered_json& game) {
    if (!game.contains("karts")) return;
    for (const auto& kart : game["karts"]) {
        std::string line = kart.value("name", "kart") + ": " + std::to_string(kart.value("circuits", 0)) + " laps";
        if (const auto& times = kart["circuit_seconds"]; times.is_array() && !times.empty()) {
            double best = times[0].get<double>();
            for (const auto& t : times) best = std::min(best, t.get<double>());
            line += ", best lap " + std::to_string(best).substr(0, std::to_string(best).find('.') + 3) + " s";
        }
        line += ", top speed " + std::to_string(static_cast<int>(kart.value("top_speed", 0.0) * 3.6)) + " km/h";
        engine::Log::Info(line);
    }
}

// Files whose last save attempt failed.
std::size_t UnsavedFailures() {
    return static_cast<std::size_t>(
        std::ranges::count(engine::SaveFailures::All(), false, &engine::SaveFailure::savedLater));
}

// Every scene the run loads, in order (a reload counts again).
struct SceneLog : engine::Subsystem {
    std::vector<std::string> names;
    bool changed = true;
    void SceneUnloading(engine::Engine&, engine::Scene&) override { changed = true; }
    void Note(const engine::Engine& engine) {
        if (!changed || !engine.activeScene()) return;
        names.push_back(engine.activeScene()->name);
        changed = false;
    }
};

}  // namespace

int Run(const RunOptions& options) {
    using Clock = std::chrono::steady_clock;
    const auto wallStart = Clock::now();
    // The report lists the warnings and errors; info lines are only counted, so a long run (a soak of
    // hundreds of races) does not keep every line it logged.
    engine::Log::ResetCapture(false);
    engine::Random::Seed(options.seed);

    engine::ComponentRegistry registry;
    RegisterAllComponents(registry);
    engine::Engine engine(registry, {options.assetDir, options.dataDir, options.headless});
    WriteStartPreferences(engine.prefs, options);
    engine.prefs.Flush();

    Backends backends;
    if (!backends.Install(engine, options)) return 1;
    // The autopilot drives when asked; it keeps the kart log for the report either way.
    std::unique_ptr<Autopilot> autopilot;
    if (options.autopilot || !options.report.empty()) autopilot = EnableAutopilot(engine, options.autopilot);
    // Whole races: results for the report, and the result panel's buttons pressed between races.
    const bool wholeRaces = options.untilFinish || options.races > 1;
    RaceDriver raceDriver;
    raceDriver.racesWanted = options.races;
    if (options.pauseAt) raceDriver.pauseAt = *options.pauseAt;
    engine.AddSubsystem(&raceDriver);
    if (options.touchControls)
        if (auto* ui = engine.GetSubsystem<engine::UISystem>()) ui->SetTouchControlsRequested(true);
    std::optional<ScriptDriver> script;
    if (!options.script.empty()) {
        script = ScriptDriver::Load(options.script);
        if (!script) {
            backends.Shutdown(engine);
            return 1;
        }
    }
    std::string scene = options.scene;
    if (scene.empty()) scene = options.demo || engine.buildScenes().empty() ? kDemoScene : engine.buildScenes().front();
    if (!engine.LoadSceneNow(scene)) {
        engine::Log::Error("The first scene '" + scene + "' could not be loaded; stopping");
        // The engine holds these subsystems until they are removed; they must not outlive it there.
        engine.RemoveSubsystem(&raceDriver);
        if (autopilot) engine.RemoveSubsystem(autopilot.get());
        backends.Shutdown(engine);
        return 1;
    }

    std::optional<double> seconds = options.seconds;
    if (options.demo) {
        seconds = kDemoSeconds;
        engine::Log::Info("No display: running the headless demo race for " + std::to_string(kDemoSeconds) + " s");
    }
    long frame = 0;
    auto last = Clock::now();
    SceneLog sceneLog;
    engine.AddSubsystem(&sceneLog);
    sceneLog.Note(engine);
    while (!engine.quitRequested() && !backends.windowClosed()) {
        if (wholeRaces && raceDriver.done()) break;
        if (wholeRaces && raceDriver.finished()) backends.DrawFromNowOn();
        if (options.frames && frame >= *options.frames) break;
        if (seconds && engine.time.unscaledTime + 1e-9 >= *seconds) break;
        float dt = options.frameTime;
        if (!options.headless && !options.fixedFrameTime) {
            const auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        engine.Frame(dt);
        ++frame;
        backends.AfterFrame(engine, options, frame);
        sceneLog.Note(engine);
        if (script) script->AfterFrame(engine);
    }

    nlohmann::ordered_json game = nlohmann::ordered_json::object();
    if (!options.report.empty() || options.demo) AddGameReport(engine, game);
    if (options.demo) LogDemoResult(game);
    RunFigures figures;
    figures.frames = frame;
    figures.simulatedSeconds = engine.time.unscaledTime;
    figures.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
    figures.scene = engine.activeScene() ? engine.activeScene()->name : "";
    figures.scenes = sceneLog.names;
    engine.RemoveSubsystem(&sceneLog);
    engine.Quit();
    if (options.headless)
        engine::Log::Info("Ran " + std::to_string(figures.frames) + " frames, " +
                          std::to_string(figures.simulatedSeconds) + " s simulated, in " +
                          std::to_string(figures.wallSeconds) + " s");
    int code = script && script->failed() ? 1 : 0;
    if (wholeRaces && !raceDriver.done()) {
        engine::Log::Error("The race did not finish within " + std::to_string(figures.simulatedSeconds) +
                           " s of simulated time (" + std::to_string(raceDriver.results().size()) + " of " +
                           std::to_string(options.races) + " races finished)");
        code = kRaceNotFinishedExitCode;
    }
    if (options.headless && UnsavedFailures() > 0) {
        engine::Log::Error(std::to_string(UnsavedFailures()) +
                           " file(s) could not be saved during this run; exit code " +
                           std::to_string(kSavesFailedExitCode));
        code = kSavesFailedExitCode;
    }
    if (!options.report.empty()) {
        nlohmann::ordered_json report = BuildReport(engine, figures);
        for (auto it = game.begin(); it != game.end(); ++it) report[it.key()] = it.value();
        if (!WriteReport(options.report, report) && code == 0) code = 1;
    }
    engine.RemoveSubsystem(&raceDriver);
    if (autopilot) engine.RemoveSubsystem(autopilot.get());
    backends.Shutdown(engine);
    return code;
}

}  // namespace tricircuit
