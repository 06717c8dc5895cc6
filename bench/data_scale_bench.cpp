// Work that grows with the player's data or the scene, at 10k, 100k and 1M entries: reading and writing
// a profile with that many coin entries, unloading a scene with that many root objects (each with a live
// component) and putting that many preferences into the run report. Each must stay linear.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "playerdata/game_data.hpp"
#include "playerdata/profile_json.hpp"
#include "report.hpp"

namespace {

// Gives each root object a component to tear down, so the unload is not measured on bare objects.
class Idle : public engine::Component {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
};

// Fills a profile with count distinct ids, coin-0 upwards, so no entry replaces another. Indices
// divisible by 3 are added with true, the rest with false: a count of 10000 gives 3334 true and
// 6666 false.
tricircuit::GameData ProfileWithCoins(std::int64_t count) {
    tricircuit::GameData data;
    for (std::int64_t i = 0; i < count; ++i) data.coinsCollected.Add("coin-" + std::to_string(i), i % 3 == 0);
    return data;
}

// The text is built once before the loop, so the timing covers parsing it and destroying the
// parsed profile at the end of each pass.
void BM_ProfileLoadCoinEntries(benchmark::State& state) {
    const std::string text = tricircuit::ToProfileText(ProfileWithCoins(state.range(0)));
    for (auto _ : state) {
        auto data = tricircuit::FromProfileText<tricircuit::GameData>(text);
        benchmark::DoNotOptimize(data);
    }
    state.counters["entries"] = static_cast<double>(state.range(0));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ProfileLoadCoinEntries)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ProfileSaveCoinEntries(benchmark::State& state) {
    const tricircuit::GameData data = ProfileWithCoins(state.range(0));
    for (auto _ : state) {
        auto text = tricircuit::ToProfileText(data);
        benchmark::DoNotOptimize(text);
    }
    state.counters["entries"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ProfileSaveCoinEntries)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Each pass rebuilds the full scene with the clock paused and times only the load that replaces
// it.
void BM_SceneUnloadRootObjects(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::ComponentRegistry registry;
    engine::Engine engine(registry, {{}, {}, true});
    for (auto _ : state) {
        state.PauseTiming();
        engine.LoadSceneFromText("many", R"({"objects": []})");
        for (std::int64_t i = 0; i < state.range(0); ++i) engine.CreateObject("Root")->AddComponent<Idle>();
        // Runs one frame while still untimed, so the components have been through a frame before
        // they are unloaded.
        engine.Frame(1.0f / 60.0f);
        state.ResumeTiming();
        // The timed span also holds parsing and loading the empty scene, a cost that does not
        // depend on the number of roots.
        engine.LoadSceneFromText("empty", R"({"objects": []})");  // unloads the scene of many roots
    }
    state.counters["roots"] = static_cast<double>(state.range(0));
}
// The iteration count is fixed because the library would otherwise choose it from timed work
// alone, and each extra pass also repeats the untimed building of up to a million objects.
BENCHMARK(BM_SceneUnloadRootObjects)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_ReportPreferences(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::ComponentRegistry registry;
    engine::Engine engine(registry, {{}, {}, true});
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        // Odd indices store integers and even ones strings, so the report handles both value types
        // in equal numbers.
        if (i % 2) engine.prefs.SetInt("Key" + std::to_string(i), static_cast<int>(i));
        else engine.prefs.SetString("Key" + std::to_string(i), "value");
    }
    for (auto _ : state) {
        auto report = tricircuit::BuildReport(engine, {});
        benchmark::DoNotOptimize(report);
    }
    state.counters["prefs"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ReportPreferences)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Times the serialiser alone on a ready map, without an engine or the rest of the report.
void BM_PrefsSerialise(benchmark::State& state) {
    std::map<std::string, engine::Prefs::Value> values;
    for (std::int64_t i = 0; i < state.range(0); ++i) values.emplace("Key" + std::to_string(i), static_cast<int>(i));
    for (auto _ : state) {
        auto text = engine::Prefs::Serialise(values);
        benchmark::DoNotOptimize(text);
    }
    state.counters["prefs"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PrefsSerialise)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
