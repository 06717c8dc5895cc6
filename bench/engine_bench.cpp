// Scene load time of the Desert race scene, and the frame loop's own cost per frame with 1,000 live
// components (each with an empty Update), so game code sees what the engine costs it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/register.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"

namespace {

class Idle : public engine::Component {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
};

std::filesystem::path DataDir() {
    auto dir = std::filesystem::temp_directory_path() / "tricircuit-bench";
    std::filesystem::create_directories(dir);
    return dir;
}

void BM_LoadDesertScene(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::ComponentRegistry registry;
    tricircuit::RegisterAllComponents(registry);
    engine::Engine engine(registry, {TRICIRCUIT_ASSET_DIR, DataDir(), true});
    engine.prefs.SetInt("IsTutorial", 0);
    engine.prefs.SetInt("SelectedEnv", 1);
    for (auto _ : state) {
        if (!engine.LoadSceneNow("Desert")) state.SkipWithError("the Desert scene did not load");
    }
    state.SetLabel("Desert scene, a fresh load per iteration");
}
BENCHMARK(BM_LoadDesertScene)->Unit(benchmark::kMillisecond);

void BM_FrameWithComponents(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::ComponentRegistry registry;
    engine::Engine engine(registry, {{}, {}, true});
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count / 10; ++i) {
        engine::GameObject* o = engine.CreateObject("Object");
        for (int k = 0; k < 10; ++k) o->AddComponent<Idle>();
    }
    engine.Frame(1.0f / 60.0f);
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    state.counters["components"] = count;
}
BENCHMARK(BM_FrameWithComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
