// Cost of one fixed physics step of a race with 5 and with 50 karts (the kart rules of every kart plus
// the Bullet step with its contacts), and the heap allocations per step once warmed up (none expected).
// Karts race on the Desert scene's first track (from its designer data) and on the generated oval test
// track; the autopilot steers, and every kart takes the same driving input.
//
//   build/<dir>/bench/bench_physics [steps]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "allocation_counter.hpp"
#include "autopilot.hpp"
#include "game/register.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input_system.hpp"
#include "platform/physics/physics_world.hpp"
#include "race/level_manager.hpp"
#include "vehicles/arcade_vehicle_controller.hpp"
#include "vehicles/oval_race.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// The physics world, timing its own step.
class TimedWorld : public engine::PhysicsWorld {
public:
    double seconds = 0.0;
    void FixedStep(engine::Engine& engine, float dt) override {
        const auto start = Clock::now();
        PhysicsWorld::FixedStep(engine, dt);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
};

std::filesystem::path DataDir() {
    auto dir = std::filesystem::temp_directory_path() / "tricircuit-bench-physics";
    std::filesystem::create_directories(dir);
    return dir;
}

// Karts two abreast behind the first waypoint of the Desert scene's current level.
bool BuildDesertRace(engine::Engine& engine, engine::PhysicsWorld& world, int karts) {
    engine.prefs.SetInt("IsTutorial", 0);
    engine.prefs.SetInt("SelectedEnv", 1);
    if (!engine.LoadSceneNow("Desert")) return false;
    tricircuit::LevelManager* level = tricircuit::LevelManager::Instance;
    if (!level || !level->currentLevel || level->currentLevel->waypoints.size() < 4) return false;
    std::vector<engine::GameObject*> spawned;
    for (int i = 0; i < karts; ++i) spawned.push_back(engine.InstantiatePrefab("kart"));
    engine.Frame(engine.time.fixedDeltaTime);  // the karts' first frame places them all on the start
    const auto& wp = level->currentLevel->waypoints;
    const std::size_t n = wp.size();
    for (int i = 0; i < karts; ++i) {
        const std::size_t at = (n - static_cast<std::size_t>(i / 2) % n) % n;
        const glm::vec3 here = wp[at]->transform.position();
        const glm::vec3 next = wp[(at + 1) % n]->transform.position();
        glm::vec3 forward = next - here;
        forward.y = 0.0f;
        forward = glm::normalize(forward);
        const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
        glm::vec3 spot = here + right * (i % 2 ? 3.0f : -3.0f);
        engine::RaycastHit ground;
        if (world.Raycast(spot + glm::vec3(0, 30, 0), {0, -1, 0}, ground, 80.0f, (1u << 6) | (1u << 7)))
            spot = ground.point;
        spawned[i]->transform.SetPosition(spot + glm::vec3(0.0f, 0.8f, 0.0f));
        spawned[i]->transform.SetRotation(glm::quatLookAtLH(forward, glm::vec3(0, 1, 0)));
    }
    level->SetLevelStart(true);
    return true;
}

struct Figures {
    double stepMicros = 0.0;     // the whole fixed step: every FixedUpdate and the physics back-end
    double physicsMicros = 0.0;  // the physics back-end alone
    double allocationsPerStep = 0.0;
    int circuits = 0;
};

Figures Run(const std::string& track, int karts, int steps) {
    engine::Log::SetConsole(false);
    engine::ComponentRegistry registry;
    tricircuit::RegisterAllComponents(registry);
    engine::Engine engine(registry, {TRICIRCUIT_ASSET_DIR, DataDir(), true});
    engine::InputSystem input;
    TimedWorld world;
    engine.AddSubsystem(&input);
    engine.AddSubsystem(&world);
    std::unique_ptr<tricircuit::Autopilot> pilot = tricircuit::EnableAutopilot(engine);
    Figures f;
    const bool built = track == "desert" ? BuildDesertRace(engine, world, karts)
                                         : !tricircuit::testing::BuildOvalRace(engine, karts).empty();
    if (!built) {
        std::printf("%-8s %3d karts: the race could not be built\n", track.c_str(), karts);
        engine.RemoveSubsystem(pilot.get());
        return f;
    }
    const float dt = engine.time.fixedDeltaTime;
    for (int i = 0; i < 150; ++i) engine.Frame(dt);  // warm-up: caches, manifolds, pair lists
    world.seconds = 0.0;
    const long long allocationsBefore = bench::HeapAllocations();
    bench::StartRecordingSites();
    const auto start = Clock::now();
    for (int i = 0; i < steps; ++i) engine.Frame(dt);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    f.allocationsPerStep = static_cast<double>(bench::HeapAllocations() - allocationsBefore) / steps;
    f.stepMicros = wall * 1e6 / steps;
    f.physicsMicros = world.seconds * 1e6 / steps;
    for (const auto& k : pilot->karts()) f.circuits += k.player ? k.circuits : 0;
    std::printf(
        "%-8s %3d karts: %8.1f us per step (frame with one step), physics back-end %8.1f us, "
        "%.3f allocations per step, %.1f us per kart\n",
        track.c_str(), karts, f.stepMicros, f.physicsMicros, f.allocationsPerStep, f.stepMicros / karts);
    bench::PrintAllocationSites((track + ", " + std::to_string(karts) + " karts").c_str());
    engine.RemoveSubsystem(pilot.get());
    engine.Quit();
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    const int steps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1500;
    std::printf("%d fixed steps of 0.02 s after a 3 s warm-up\n", steps);
    for (const char* track : {"desert", "oval"})
        for (int karts : {5, 50}) Run(track, karts, steps);
    return 0;
}
