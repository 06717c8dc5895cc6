// The same seeded race ends the same wherever the heap happens to put the game's objects: another
// allocation anywhere in the game must not change how the karts drive.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "autopilot.hpp"
#include "backends.hpp"
#include "game/register.hpp"
#include "platform/base/random.hpp"
#include "platform/physics/rigidbody.hpp"
#include "support/engine_fixture.hpp"
#include "vehicles/arcade_ai_vehicle_controller.hpp"

namespace tricircuit::testing {
namespace {

// The positions and velocities of every body (the karts' drive spheres and bodies, barrels, projectiles)
// after a seeded Desert race of the player on the autopilot against the scene's AI karts.
std::vector<glm::vec3> RaceAndRecord(const std::filesystem::path& dataDir, double seconds) {
    engine::ComponentRegistry registry;
    RegisterAllComponents(registry);
    engine::Random::Seed(7);
    engine::Engine engine(registry, engine::EngineOptions{AssetDirectory(), dataDir, true});
    RunOptions options;
    options.headless = true;
    engine.prefs.SetInt("IsTutorial", 0);
    engine.prefs.SetInt("SelectedEnv", 1);
    Backends backends;
    EXPECT_TRUE(backends.Install(engine, options));
    std::unique_ptr<Autopilot> pilot = EnableAutopilot(engine);
    EXPECT_TRUE(engine.LoadSceneNow("Desert"));
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) engine.Frame(1.0f / 60.0f);
    std::vector<glm::vec3> record;
    EXPECT_EQ(engine.FindObjectsOfType<ArcadeAiVehicleController>().size(), 4u);
    for (const engine::Rigidbody* body : engine.FindObjectsOfType<engine::Rigidbody>(true)) {
        record.push_back(body->position());
        record.push_back(body->velocity());
    }
    engine.RemoveSubsystem(pilot.get());
    engine.Quit();
    backends.Shutdown(engine);
    return record;
}

// Blocks of many sizes, half of them given back in a scrambled order, so the next allocations of each
// size land in holes spread over the heap in no particular order.
std::vector<void*> ScrambleHeap() {
    std::vector<void*> blocks;
    for (int round = 0; round < 40; ++round)
        for (std::size_t size = 16; size <= 1024; size += 8) blocks.push_back(std::malloc(size - round % 5));
    unsigned state = 2024u;
    for (std::size_t i = blocks.size(); i > 1; --i) {
        state = state * 1103515245u + 12345u;
        std::swap(blocks[i - 1], blocks[(state >> 8) % i]);
    }
    std::vector<void*> kept;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (i % 2) kept.push_back(blocks[i]);
        else std::free(blocks[i]);
    }
    return kept;
}

TEST(HeapIndependentRace, TheSameSeededRaceDrivesTheSameAfterTheHeapIsScrambled) {
    constexpr double kSeconds = 40.0;
    const std::vector<glm::vec3> first = RaceAndRecord(FreshDirectory("first"), kSeconds);
    const std::vector<void*> held = ScrambleHeap();
    const std::vector<glm::vec3> second = RaceAndRecord(FreshDirectory("second"), kSeconds);
    for (void* block : held) std::free(block);

    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(std::memcmp(&first[i], &second[i], sizeof(glm::vec3)), 0)
            << "body " << i / 2 << (i % 2 ? " velocity " : " position ") << first[i].x << " " << first[i].y << " "
            << first[i].z << " then " << second[i].x << " " << second[i].y << " " << second[i].z;
    }
}

}  // namespace
}  // namespace tricircuit::testing
