// The figures of a headless race as the game runs it (the runner's back-ends: input, physics, the null
// renderer, UI, silent audio), against the budgets:
//   - every scene's load time (the first load of the process and the median of the next ones)
//   - process start to the first race frame: the game's executable started on the Desert race for one
//     frame, until it has exited (an upper bound: its shut-down is included)
//   - a Desert race of the player and the scene's 4 AI karts, and one with 49 AI karts, at 60 frames per
//     second: CPU time per simulated second, the fixed step (kart rules and physics) and the physics
//     back-end alone per step, game logic and physics per frame, and heap allocations per frame once the
//     race has run for a second
//   - how the cost grows from 5 to 50 karts (the budget: linearly, 12 ms at most with 50)
//   - a whole 3-lap Desert race with the player and 4 AI karts, load to result panel: how many times
//     faster than real time it runs, in this process and as the game's executable plays it
//     (--headless --autopilot --until-finish), by CPU time and by wall time, and its heap allocations per
//     frame from the end of its first second until the player's kart crosses the finish line
// The player's kart is driven by the autopilot; the AI karts drive themselves. The AI karts beyond the
// scene's four come from the AI kart prefab and stand on rows further back along the road.
//
//   build/<dir>/bench/bench_race [simulated seconds per race, default 20] [karts: only that race | loads: only
//   the scene loads | laps [seed, default 1]: only the 3-lap race in this process]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "allocation_counter.hpp"
#include "autopilot.hpp"
#include "backends.hpp"
#include "game/register.hpp"
#include "platform/base/log.hpp"
#include "platform/base/random.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input_system.hpp"
#include "race/car_data_holder.hpp"
#include "race/game_manager.hpp"
#include "race/level_manager.hpp"
#include "race/race_manager.hpp"
#include "race/scps_container.hpp"
#include "race/scps_manager.hpp"
#include "race/track/track_builder.hpp"
#include "vehicles/arcade_ai_vehicle_controller.hpp"
#include "vehicles/arcade_vehicle_controller.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Wall seconds, for the short spans inside a frame (reading the CPU clock costs a system call).
double Now() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

std::filesystem::path DataDir() {
    auto dir = std::filesystem::temp_directory_path() / "tricircuit-bench-race";
    std::filesystem::create_directories(dir);
    return dir;
}

// Times the fixed steps: the clock starts when the first FixedUpdate of a step runs (this component is
// registered to run before every other) and when the physics back-end begins, and stops once every
// back-end has stepped.
struct StepClock {
    double stepStart = 0.0, physicsStart = 0.0;
    double stepSeconds = 0.0, physicsSeconds = 0.0;
    long steps = 0;
    void Reset() { stepSeconds = physicsSeconds = 0.0, steps = 0; }
};
StepClock gSteps;

class StepStart : public engine::Component {
public:
    void FixedUpdate() override { gSteps.stepStart = Now(); }
};

class PhysicsStart : public engine::Subsystem {
public:
    void FixedStep(engine::Engine&, float) override { gSteps.physicsStart = Now(); }
};

class StepEnd : public engine::Subsystem {
public:
    void FixedStep(engine::Engine&, float) override {
        const double now = Now();
        gSteps.stepSeconds += now - gSteps.stepStart;
        gSteps.physicsSeconds += now - gSteps.physicsStart;
        ++gSteps.steps;
    }
};

struct Spot {
    glm::vec3 position;
    glm::quat rotation;
};

// The track's AI slots, then rows 7 m apart (two lanes 3 m either side of the centre) further back
// along the road from the player's slot, each facing along the road.
std::vector<Spot> SpawnGrid(const tricircuit::LevelManager& level, int count) {
    std::vector<Spot> spots;
    const tricircuit::TrackLevel* track = level.startPosition[static_cast<std::size_t>(level.selectedSubLevel)];
    for (engine::GameObject* slot : track->AICarPositions)
        if (slot && static_cast<int>(spots.size()) < count)
            spots.push_back({slot->transform.position(), slot->transform.rotation()});
    const auto* builder = track->gameObject()->GetComponent<tricircuit::TrackBuilder>();
    const auto& rings = builder->rings();
    const float length = rings.back().distance;
    for (int row = 0; static_cast<int>(spots.size()) < count; ++row) {
        const float along = length - (27.0f + 7.0f * static_cast<float>(row));
        const auto ring = std::min_element(rings.begin(), rings.end(), [along](const auto& a, const auto& b) {
            return std::abs(a.distance - along) < std::abs(b.distance - along);
        });
        for (float lane : {-3.0f, 3.0f}) {
            if (static_cast<int>(spots.size()) == count) break;
            const glm::vec3 p = ring->centre + ring->right * lane + glm::vec3(0.0f, 0.8f, 0.0f);
            glm::vec3 forward = ring->forward;
            forward.y = 0.0f;
            spots.push_back({p, glm::quatLookAtLH(glm::normalize(forward), glm::vec3(0, 1, 0))});
        }
    }
    return spots;
}

struct Game {
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::Engine> engine;
    tricircuit::Backends backends;
    tricircuit::RunOptions options;
    std::unique_ptr<tricircuit::Autopilot> pilot;
    PhysicsStart physicsStart;
    StepEnd stepEnd;

    Game() {
        engine::Log::SetConsole(false);
        tricircuit::RegisterAllComponents(registry);
        registry.Add<StepStart>("StepStart", -1000000);
        engine =
            std::make_unique<engine::Engine>(registry, engine::EngineOptions{TRICIRCUIT_ASSET_DIR, DataDir(), true});
        options.headless = true;
        engine->prefs.SetInt("IsTutorial", 0);
        engine->prefs.SetInt("SelectedEnv", 1);
        engine->AddSubsystem(&physicsStart);
        backends.Install(*engine, options);
        engine->AddSubsystem(&stepEnd);
        pilot = tricircuit::EnableAutopilot(*engine);
    }
    ~Game() {
        engine->RemoveSubsystem(pilot.get());
        engine->Quit();
        backends.Shutdown(*engine);
        engine->RemoveSubsystem(&physicsStart);
        engine->RemoveSubsystem(&stepEnd);
    }
};

// A load is ready to race once its first physics step has run.
void SceneLoads() {
    Game game;
    std::printf("Scene loads, up to the first physics step (budget: under 150 ms)\n");
    double worst = 0.0;
    for (const std::string& scene : game.engine->buildScenes()) {
        std::vector<double> ms, frameMs;
        for (int i = 0; i < 6; ++i) {
            const auto start = Clock::now();
            if (!game.engine->LoadSceneNow(scene)) {
                std::printf("  %-8s did not load\n", scene.c_str());
                break;
            }
            const auto loaded = Clock::now();
            // Colliders are built before the first physics step, which a frame shorter than the step
            // may not have yet.
            const double stepsBefore = game.engine->time.fixedTime;
            while (game.engine->time.fixedTime == stepsBefore) game.engine->Frame(game.options.frameTime);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - loaded).count());
        }
        if (ms.empty()) continue;
        const double first = ms.front();
        ms.erase(ms.begin());
        std::printf(
            "  %-8s first load %6.1f ms, then %6.1f ms (median of %zu; the frames to the first step %5.1f ms of it)\n",
            scene.c_str(), first, Median(ms), ms.size(), Median(frameMs));
        worst = std::max({worst, first, Median(ms)});
    }
    std::printf("  slowest %.1f ms\n", worst);
}

void StartToFirstFrame() {
    std::vector<double> ms;
    const std::string data = (DataDir() / "start").string();
    for (int i = 0; i < 7; ++i) {
        const auto start = Clock::now();
        const pid_t child = fork();
        if (child == 0) {
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            execl(TRICIRCUIT_BINARY, TRICIRCUIT_BINARY, "--headless", "--data-dir", data.c_str(), "--scene", "Desert",
                  "--set", "IsTutorial=0", "--set", "SelectedEnv=1", "--frames", "2", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::printf("Start to first race frame: the game did not run (status %d)\n", status);
            return;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::printf(
        "Start to the first race frame with a physics step, shut-down included (budget: under 500 ms): "
        "%.1f ms (median of %zu)\n",
        Median(ms), ms.size());
}

// The extra AI karts stand behind the scene's own four, each with its route tracker and its environment's
// driving values.
void AddAiKarts(engine::Engine& engine, const tricircuit::LevelManager& level, int count) {
    const std::vector<Spot> spots = SpawnGrid(level, count + 4);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* kart = engine.InstantiatePrefab("ai_kart");
        kart->name = "Bench Rival " + std::to_string(i + 1);
        const Spot& spot = spots[static_cast<std::size_t>(i) + 4];
        kart->transform.SetPosition(spot.position);
        kart->transform.SetRotation(spot.rotation);
        kart->GetComponent<tricircuit::ArcadeAiVehicleController>()->PresetValues();
    }
}

struct RaceSpan {
    long frames = 0;
    double worstFrame = 0.0, metres = 0.0;
};

// The measured frames of a race, apart so that a profiler can be told to look at them alone
// (valgrind --tool=callgrind --toggle-collect='*RunRace*').
[[gnu::noinline]] RaceSpan RunRace(engine::Engine& engine,
                                   const std::vector<tricircuit::ArcadeAiVehicleController*>& ai,
                                   std::vector<glm::vec3>& last, float dt, double seconds) {
    RaceSpan span;
    const double simulatedBefore = engine.time.unscaledTime;
    while (engine.time.unscaledTime - simulatedBefore + 1e-9 < seconds) {
        const double frameStart = Now();
        engine.Frame(dt);
        span.worstFrame = std::max(span.worstFrame, Now() - frameStart);
        ++span.frames;
        if (span.frames % 30 == 0)
            for (std::size_t i = 0; i < ai.size(); ++i) {
                const glm::vec3 p = ai[i]->transform().position();
                span.metres += glm::distance(p, last[i]);
                last[i] = p;
            }
    }
    return span;
}

// The CPU per simulated second of the race, in ms (0 when it did not run).
double Race(int karts, double seconds) {
    Game game;
    engine::Engine& engine = *game.engine;
    if (!engine.LoadSceneNow("Desert")) {
        std::printf("%2d karts: the Desert scene did not load\n", karts);
        return 0.0;
    }
    tricircuit::LevelManager* level = tricircuit::LevelManager::Instance;
    if (!level || !tricircuit::ArcadeVehicleController::instance) {
        std::printf("%2d karts: no level or player kart\n", karts);
        return 0.0;
    }
    engine.CreateObject("StepClock")->AddComponent<StepStart>();
    const int scenes = static_cast<int>(engine.FindObjectsOfType<tricircuit::ArcadeAiVehicleController>().size());
    // The first frame puts the scene's karts on their grid slots.
    engine.Frame(game.options.frameTime);
    AddAiKarts(engine, *level, std::max(0, karts - 1 - scenes));
    const auto ai = engine.FindObjectsOfType<tricircuit::ArcadeAiVehicleController>();
    std::vector<glm::vec3> last;
    for (const auto* k : ai) last.push_back(k->transform().position());

    const float dt = game.options.frameTime;
    while (!level->IsLevelStarted()) engine.Frame(dt);
    for (int i = 0; i < 60; ++i) engine.Frame(dt);  // the first second of the race
    for (std::size_t i = 0; i < ai.size(); ++i) last[i] = ai[i]->transform().position();
    gSteps.Reset();
    const long long allocationsBefore = bench::HeapAllocations();
    bench::StartRecordingSites();
    const double simulatedBefore = engine.time.unscaledTime;
    const double cpuBefore = CpuSeconds();
    const RaceSpan span = RunRace(engine, ai, last, dt, seconds);
    const long frames = span.frames;
    const double worstFrame = span.worstFrame, metres = span.metres;
    const double cpu = CpuSeconds() - cpuBefore;
    const double simulated = engine.time.unscaledTime - simulatedBefore;
    int circuits = 0;
    for (const auto& k : game.pilot->karts()) circuits += k.player ? k.circuits : 0;

    const double perSecond = cpu * 1e3 / simulated;
    std::printf("The player and %zu AI karts, %.0f s of race at %.0f frames per second:\n", ai.size(), simulated,
                1.0 / dt);
    const double budget = karts <= 5 ? 1.0 : 12.0;
    std::printf("  CPU per simulated second %8.2f ms  (budget: at most %.0f ms with %d karts: %s), %.3f ms per kart\n",
                perSecond, budget, karts <= 5 ? 5 : 50, perSecond <= budget ? "within" : "OVER",
                perSecond / static_cast<double>(ai.size() + 1));
    std::printf("  %.0f times faster than real time on one core (budget: %.0f)\n", 1e3 / perSecond, 1e3 / budget);
    std::printf("  fixed step %8.1f us, physics back-end %8.1f us (%ld steps)\n",
                gSteps.stepSeconds * 1e6 / static_cast<double>(std::max(1L, gSteps.steps)),
                gSteps.physicsSeconds * 1e6 / static_cast<double>(std::max(1L, gSteps.steps)), gSteps.steps);
    std::printf("  game logic + physics per frame %6.3f ms on average, %6.3f ms at worst%s\n",
                cpu * 1e3 / static_cast<double>(frames), worstFrame * 1e3, karts <= 5 ? "  (budget: under 1 ms)" : "");
    std::printf("  heap allocations per frame %.3f  (budget: none)\n",
                static_cast<double>(bench::HeapAllocations() - allocationsBefore) / static_cast<double>(frames));
    std::printf("  the player's kart completed %d circuits; the AI karts averaged %.1f m/s\n", circuits,
                metres / std::max<double>(1.0, static_cast<double>(ai.size())) / simulated);
    bench::PrintAllocationSites((std::to_string(karts) + " karts").c_str());
    return perSecond;
}

// Linear growth: 50 karts may cost at most what 5 cost per kart times 50, and at most 12 ms.
void Growth(double five, double fifty) {
    if (five <= 0.0 || fifty <= 0.0) return;
    std::printf(
        "From 5 to 50 karts: %.2f ms -> %.2f ms, %.1f times the cost for 10 times the karts (linear: 10 or less); "
        "%.3f ms per kart -> %.3f ms per kart\n",
        five, fifty, fifty / five, five / 5.0, fifty / 50.0);
}

// A whole race as a headless run plays it: from the scene load to the result panel, 3 laps.
void ThreeLapRace(std::uint64_t seed = 1) {
    // Seeded as the game's executable is (--seed, 1 by default), so the race is the same whatever ran
    // before it in this process.
    engine::Random::Seed(seed);
    Game game;
    engine::Engine& engine = *game.engine;
    engine.prefs.SetInt("Laps", 3);
    const double wallStart = Now(), cpuStart = CpuSeconds();
    if (!engine.LoadSceneNow("Desert")) return;
    const float dt = game.options.frameTime;
    auto finished = [] {
        const tricircuit::GameManager* race = tricircuit::GameManager::instance;
        return race && race->gameWinPanel && race->gameWinPanel->activeInHierarchy();
    };
    // The allocations are counted from the end of the race's first second until the frame before the one in
    // which the player's kart crosses the finish line (that frame shows the result rows): both lap lines
    // before it and every power-up fired lie inside the span.
    const tricircuit::LevelManager* level = tricircuit::LevelManager::Instance;
    const tricircuit::SCPSManager* standings = engine.FindObjectOfType<tricircuit::SCPSManager>();
    double countFrom = -1.0;
    long long allocationsBefore = 0, allocationsBeforeFinish = 0;
    long countedFrames = -1;  // frames counted, once counting has begun
    bool crossed = false;
    while (!finished() && engine.time.unscaledTime < 600.0) {
        engine.Frame(dt);
        if (crossed) continue;
        if (countFrom < 0.0 && level && level->IsLevelStarted()) countFrom = engine.time.unscaledTime + 1.0;
        if (countFrom < 0.0 || engine.time.unscaledTime + 1e-9 < countFrom) continue;
        if (countedFrames < 0) {
            countedFrames = 0;
            allocationsBefore = allocationsBeforeFinish = bench::HeapAllocations();
            bench::StartRecordingSites();
        } else if (standings && standings->finished()) {
            crossed = true;
        } else {
            ++countedFrames;
            allocationsBeforeFinish = bench::HeapAllocations();
            bench::MarkSites();
        }
    }
    const double wall = Now() - wallStart, cpu = CpuSeconds() - cpuStart;
    std::printf(
        "A 3-lap Desert race, the player and 4 AI karts, load to result panel: %.1f s simulated in %.3f s CPU "
        "(%.3f s wall): %.0f times faster than real time by CPU, %.0f by wall time%s\n",
        engine.time.unscaledTime, cpu, wall, engine.time.unscaledTime / cpu, engine.time.unscaledTime / wall,
        finished() ? "" : " (no finish)");
    if (crossed)
        std::printf(
            "  heap allocations per frame from its first second to the finish line %.3f  (budget: none): "
            "%lld over %ld frames\n",
            static_cast<double>(allocationsBeforeFinish - allocationsBefore) /
                static_cast<double>(std::max(1L, countedFrames)),
            allocationsBeforeFinish - allocationsBefore, countedFrames);
    else std::printf("  the player's kart did not cross the finish line: no allocation count\n");
    bench::PrintAllocationSites("the 3-lap race, its first second to the finish line");
}

// The same race as the game's executable runs it, from process start to exit; the simulated time comes
// from its report.
void ExecutableThreeLapRace() {
    const std::filesystem::path dir = DataDir() / "three-laps";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string data = dir.string(), report = (dir / "report.json").string();
    const double wallStart = Now();
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execl(TRICIRCUIT_BINARY, TRICIRCUIT_BINARY, "--headless", "--data-dir", data.c_str(), "--scene", "Desert",
              "--set", "IsTutorial=0", "--set", "SelectedEnv=1", "--set", "Laps=3", "--autopilot", "--until-finish",
              "--seconds", "600", "--report", report.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double wall = Now() - wallStart;
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    double simulated = 0.0;
    try {
        std::ifstream in(report);
        simulated = nlohmann::json::parse(in).value("simulated_seconds", 0.0);
    } catch (const std::exception&) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || simulated <= 0.0) {
        std::printf("The game's executable did not run its 3-lap race (status %d)\n", status);
        return;
    }
    std::printf(
        "The same race by the game's executable (--headless --autopilot --until-finish), start to exit: %.1f s "
        "simulated in %.3f s CPU (%.3f s wall): %.0f times faster than real time by CPU, %.0f by wall time; "
        "%.2f ms CPU per simulated second, loading included\n",
        simulated, cpu, wall, simulated / cpu, simulated / wall, cpu * 1e3 / simulated);
}

// The standings (every frame) and the checkpoint readout (five times a second in a race) over a field of
// karts spread along the Desert track's standings waypoints and moving along them, timed alone.
void StandingsAndReadout(int karts) {
    Game game;
    engine::Engine& engine = *game.engine;
    if (!engine.LoadSceneNow("Desert")) return;
    auto* standings = engine.FindObjectOfType<tricircuit::SCPSManager>();
    tricircuit::RaceManager* readout = tricircuit::RaceManager::Existing();
    if (!standings || !readout) {
        std::printf("%2d karts: the Desert scene has no standings or readout\n", karts);
        return;
    }
    engine.Frame(game.options.frameTime);
    const auto* container = standings->_WaypointContainer;
    if (!container || container->wp.size() < 2) return;
    std::vector<glm::vec3> points;
    for (engine::GameObject* w : container->wp) points.push_back(w->transform.position());
    // Exactly `karts` entries: the scene's own first, then plain objects standing in for more karts.
    standings->Cars.resize(std::min<std::size_t>(standings->Cars.size(), static_cast<std::size_t>(karts)));
    readout->allCars.resize(std::min<std::size_t>(readout->allCars.size(), static_cast<std::size_t>(karts)));
    while (static_cast<int>(standings->Cars.size()) < karts) {
        engine::GameObject* kart = engine.CreateObject("BenchKart " + std::to_string(standings->Cars.size()));
        tricircuit::Car car;
        car.Name = kart->name;
        car.CarTransform = kart;
        standings->Cars.push_back(car);
        if (static_cast<int>(readout->allCars.size()) < karts)
            readout->allCars.push_back(kart->AddComponent<tricircuit::CarDataHolder>());
    }
    const auto place = [&](int frame) {
        for (std::size_t i = 0; i < standings->Cars.size(); ++i) {
            engine::GameObject* kart = standings->Cars[i].CarTransform;
            if (!kart) continue;
            const float along = static_cast<float>(frame) * 0.02f + static_cast<float>(i) * 0.37f;
            const std::size_t a = static_cast<std::size_t>(along) % points.size();
            const float t = along - std::floor(along);
            kart->transform.SetPosition(glm::mix(points[a], points[(a + 1) % points.size()], t));
        }
    };
    const int frames = 20000;
    double standingsSeconds = 0.0, readoutSeconds = 0.0;
    long long allocations = 0;
    int readouts = 0;
    for (int frame = 0; frame < frames; ++frame) {
        place(frame);
        const long long allocationsBefore = bench::HeapAllocations();
        double start = CpuSeconds();
        standings->Update();
        standingsSeconds += CpuSeconds() - start;
        allocations += bench::HeapAllocations() - allocationsBefore;
        if (frame % 12 == 0) {  // 5 times a second at 60 frames per second
            start = CpuSeconds();
            readout->ManualUpdate();
            readoutSeconds += CpuSeconds() - start;
            ++readouts;
        }
    }
    std::printf(
        "%2d karts: standings %6.2f us per frame (%.2f heap allocations), checkpoint readout %6.2f us per step "
        "(%6.3f us per frame)\n",
        karts, standingsSeconds * 1e6 / frames, static_cast<double>(allocations) / frames,
        readoutSeconds * 1e6 / readouts, readoutSeconds * 1e6 / frames);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 20.0;
    if (argc > 2 && std::string(argv[2]) == "loads") {
        SceneLoads();
        return 0;
    }
    if (argc > 2 && std::string(argv[2]) == "laps") {
        ThreeLapRace(argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1);
        return 0;
    }
    if (argc > 2) {
        Race(std::max(1, std::atoi(argv[2])), seconds);
        return 0;
    }
    StartToFirstFrame();
    SceneLoads();
    const double five = Race(5, seconds), fifty = Race(50, seconds);
    Growth(five, fifty);
    std::printf("Standings and checkpoint readout alone (budget: inside the frame budget above)\n");
    for (int karts : {5, 50}) StandingsAndReadout(karts);
    ThreeLapRace();
    ExecutableThreeLapRace();
    return 0;
}
