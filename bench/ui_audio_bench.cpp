// Cost of the UI and audio back-ends: laying out and drawing the race HUD each frame, rendering the
// synthesised music loops, and mixing a busy moment of sound.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "game/register.hpp"
#include "platform/audio/audio_synth.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/ui/ui_system.hpp"

namespace {

// Hands out one fixed folder, the same for each run; create_directories leaves a folder that
// already exists as it is.
std::filesystem::path DataDir() {
    auto dir = std::filesystem::temp_directory_path() / "tricircuit-bench";
    std::filesystem::create_directories(dir);
    return dir;
}

// Argument 0 times the layout alone, argument 1 also builds the draw list. The loop calls the UI
// system directly instead of engine.Frame, so the rest of a game frame is not in the figure.
void BM_RaceHudFrame(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::ComponentRegistry registry;
    tricircuit::RegisterAllComponents(registry);
    engine::Engine engine(registry, {TRICIRCUIT_ASSET_DIR, DataDir(), true});
    engine::UISystem ui({1280, 720});
    ui.SetTouchControlsRequested(true);
    engine.AddSubsystem(&ui);
    engine.LoadSceneFromText("hud", R"({"objects": [{"prefab": "race_hud"}]})");
    // Three untimed frames, 50 ms of game time, run the HUD's first updates before anything is
    // measured.
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60.0f);
    engine::DrawList2D list;
    const bool draw = state.range(0) != 0;
    for (auto _ : state) {
        ui.Layout(engine);
        if (draw) {
            // The same list serves each iteration, so it is emptied first to hold one frame's
            // geometry.
            list.Clear();
            ui.Draw(list, {1280, 720});
        }
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.SetLabel(draw ? "layout and draw list of the HUD with touch controls"
                        : "layout and hit-test data only (headless)");
    // The UI system is declared after the engine and so is destroyed before it; the engine must
    // let go of it first.
    engine.RemoveSubsystem(&ui);
}
BENCHMARK(BM_RaceHudFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RenderMusic(benchmark::State& state) {
    const char* name = state.range(0) ? "synth:race_music" : "synth:menu_music";
    for (auto _ : state) benchmark::DoNotOptimize(engine::RenderSynth(name, 48000));
    state.SetLabel(name);
}
// The iteration count is fixed at 2, so the library does not repeat this long render to fill its
// usual minimum time.
BENCHMARK(BM_RenderMusic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_MixBuffer(benchmark::State& state) {
    engine::Mixer mixer(48000);
    auto engineLoop = std::make_shared<engine::ClipData>(*engine::RenderSynth("synth:engine", 48000));
    auto music = std::make_shared<engine::ClipData>(*engine::RenderSynth("synth:race_music", 48000));
    for (std::uint32_t g = 1; g <= 10; ++g) mixer.Start(engineLoop, g, true);  // five karts, engine and skid
    mixer.Start(music, 11, true);
    // Each group gets a different last value, from 1.1 for group 1 to 2.1 for group 11, so the
    // voices do not run alike.
    for (std::uint32_t g = 1; g <= 11; ++g) mixer.SetGroup(g, 0.5f, 1.0f + 0.1f * g);
    // Two floats per frame, for left and right: 1024 frames at 48000 per second last 21.3 ms, the
    // time one Mix call has in real playback.
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        mixer.Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel("11 voices, one 1024-frame buffer (21 ms of sound)");
}
BENCHMARK(BM_MixBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
