#include "runner.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <limits>

#include "backends.hpp"
#include "game/register.hpp"
#include "game_report.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "report.hpp"
#include "autopilot.hpp"
#include "platform/ui/ui_system.hpp"

namespace tricircuit {
namespace {

constexpr const char* kStartScene = "Desert";
constexpr double kDemoSeconds = 60.0;

void WriteStartPreferences(engine::Prefs& prefs, const RunOptions& options) {
    for (const auto& [key, value] : options.prefs) {
        long long n = 0;
        const char* end = value.data() + value.size();
        auto [ptr, ec] = std::from_chars(value.data(), end, n);
        if (ec == std::errc() && ptr == end && n >= std::numeric_limits<std::int32_t>::min() &&
            n <= std::numeric_limits<std::int32_t>::max())
            prefs.SetInt(key, static_cast<std::int32_t>(n));
        else
            prefs.SetString(key, value);
    }
}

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

}  // namespace

int Run(const RunOptions& options) {
    using Clock = std::chrono::steady_clock;
    const auto wallStart = Clock::now();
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
    if (options.touchControls)
        if (auto* ui = engine.GetSubsystem<engine::UISystem>()) ui->SetTouchControlsRequested(true);
    const std::string scene = options.scene.empty() ? kStartScene : options.scene;
    if (!engine.LoadSceneNow(scene)) {
        engine::Log::Error("The first scene '" + scene + "' could not be loaded; stopping");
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
    while (!engine.quitRequested() && !backends.windowClosed()) {
        if (options.frames && frame >= *options.frames) break;
        if (seconds && engine.time.unscaledTime + 1e-9 >= *seconds) break;
        float dt = options.frameTime;
        if (!options.headless) {
            const auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        engine.Frame(dt);
        ++frame;
        backends.AfterFrame(engine, options, frame);
    }

    nlohmann::ordered_json game = nlohmann::ordered_json::object();
    if (!options.report.empty() || options.demo) AddGameReport(engine, game);
    if (options.demo) LogDemoResult(game);
    RunFigures figures{frame, engine.time.unscaledTime,
                       std::chrono::duration<double>(Clock::now() - wallStart).count()};
    engine.Quit();
    if (options.headless)
        engine::Log::Info("Ran " + std::to_string(figures.frames) + " frames, " +
                          std::to_string(figures.simulatedSeconds) + " s simulated, in " +
                          std::to_string(figures.wallSeconds) + " s");
    int code = 0;
    if (!options.report.empty()) {
        nlohmann::ordered_json report = BuildReport(engine, figures);
        for (auto it = game.begin(); it != game.end(); ++it) report[it.key()] = it.value();
        if (!WriteReport(options.report, report)) code = 1;
    }
    if (autopilot) engine.RemoveSubsystem(autopilot.get());
    backends.Shutdown(engine);
    return code;
}

}  // namespace tricircuit
