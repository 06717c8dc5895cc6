// Frames per second of the rendered Desert race on whatever GL the machine has (llvmpipe here), at a
// landscape phone resolution and at half of it, each with and without anti-aliasing (on by default),
// and the CPU time of the same frame without drawing. CPU time per frame counts every thread (the
// rasteriser's too); the game thread's share is what bounds the frame rate once the rasteriser has
// cores enough: it sets up every draw's vertices and triangles on top of the game itself.
// The race is the real scene (road, props, HUD, sun, sky, chase camera, the player's kart) with the
// autopilot driving and the same back-ends as a game run; timing starts once the kart is under way.
//   SDL_VIDEODRIVER=offscreen ./bench_render [frames]
// Given a render scale as well, it runs only the anti-aliased 1280x720 race at that scale, for counting
// the instructions of the measured frames alone (the software rasteriser's threads drawing on the
// calling thread, so they count too):
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=0 valgrind --tool=callgrind --collect-atstart=no
//       --toggle-collect='*MeasuredFrames*' ./bench_render 20 0.75
#include <time.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "autopilot.hpp"
#include "game/register.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input_system.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/ui_system.hpp"

namespace {

constexpr int kWarmUpFrames = 360;  // the countdown and the first seconds of driving
// The last of those are drawn, so the first measured frame finds its meshes uploaded and its shaders built.
constexpr int kDrawnWarmUpFrames = 30;

struct Result {
    double fps = 0;
    double cpuMsPerFrame = 0;
    double gameThreadMsPerFrame = 0;
    engine::RenderStats stats;
};

// One folder per process: benchmarks run side by side on a shared machine.
std::filesystem::path DataDir() {
    return std::filesystem::temp_directory_path() / ("tricircuit-bench-render-" + std::to_string(::getpid()));
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Kept out of line so that an instruction count can collect this call alone.
[[gnu::noinline]] void MeasuredFrames(engine::Engine& engine, int frames) {
    for (int f = 0; f < frames; ++f) engine.Frame(1.0f / 60.0f);
}

Result Run(engine::RendererKind kind, int width, int height, int frames, int antiAliasing, float renderScale = 0.0f) {
    const auto dataDir = DataDir();
    std::filesystem::remove_all(dataDir);
    engine::ComponentRegistry registry;
    tricircuit::RegisterAllComponents(registry);
    engine::Engine engine(registry, engine::EngineOptions{TRICIRCUIT_ASSET_DIR, dataDir, true});
    engine.prefs.SetInt("IsTutorial", 0);
    engine.prefs.SetInt("SelectedEnv", 1);

    engine::RendererOptions options;
    options.kind = kind;
    options.width = width;
    options.height = height;
    options.vsync = false;
    options.antiAliasing = antiAliasing;
    options.renderScale = renderScale;
    std::vector<std::unique_ptr<engine::Subsystem>> backends;
    engine::InputSystem::Options input;
    input.useSdl = false;
    input.pollEvents = false;
    backends.push_back(std::make_unique<engine::InputSystem>(input));
    backends.push_back(std::make_unique<engine::PhysicsWorld>());
    std::unique_ptr<engine::Renderer> renderer = engine::CreateRenderer(options);
    if (!renderer) std::exit(1);
    engine::Renderer* drawing = renderer.get();
    backends.push_back(std::move(renderer));
    backends.push_back(std::make_unique<engine::UISystem>());
    backends.push_back(std::make_unique<engine::AudioSystem>(engine::AudioBackend::Silent, TRICIRCUIT_ASSET_DIR));
    for (auto& s : backends) engine.AddSubsystem(s.get());
    std::unique_ptr<tricircuit::Autopilot> autopilot = tricircuit::EnableAutopilot(engine);
    if (!engine.LoadSceneNow("Desert")) std::exit(1);

    for (int f = 0; f < kWarmUpFrames; ++f) {
        drawing->SetDrawing(f >= kWarmUpFrames - kDrawnWarmUpFrames);
        engine.Frame(1.0f / 60.0f);
    }
    const auto wall0 = std::chrono::steady_clock::now();
    const std::clock_t cpu0 = std::clock();
    const double thread0 = ThreadCpuMs();
    MeasuredFrames(engine, frames);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const double cpu = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
    Result result{frames / wall, cpu * 1000.0 / frames, (ThreadCpuMs() - thread0) / frames, drawing->stats()};
    engine.Quit();
    engine.RemoveSubsystem(autopilot.get());
    for (auto& s : backends) engine.RemoveSubsystem(s.get());
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    engine::Log::SetConsole(false);
    if (argc > 2) {
        const float scale = static_cast<float>(std::atof(argv[2]));
        const Result one = Run(engine::RendererKind::Offscreen, 1280, 720, frames, 1, scale);
        std::printf(
            "Desert race, 1280x720, scene drawn at %.0f %%: %.1f frames per second, %.2f ms of CPU per frame, %.2f "
            "of them on the game thread (%d draws, %d triangles, %d shadow draws)\n",
            one.stats.renderScale * 100.0f, one.fps, one.cpuMsPerFrame, one.gameThreadMsPerFrame, one.stats.drawCalls,
            one.stats.triangles, one.stats.shadowDrawCalls);
        std::filesystem::remove_all(DataDir());
        return 0;
    }
    const Result big = Run(engine::RendererKind::Offscreen, 1280, 720, frames, 1);
    const Result jagged = Run(engine::RendererKind::Offscreen, 1280, 720, frames, 0);
    const Result small = Run(engine::RendererKind::Offscreen, 640, 360, frames, 1);
    const Result smallJagged = Run(engine::RendererKind::Offscreen, 640, 360, frames, 0);
    const Result none = Run(engine::RendererKind::Null, 1280, 720, frames, 0);
    // CPU time counts the rasteriser's threads too: the work a frame takes, whatever else the machine runs.
    std::printf(
        "Desert race, 1280x720: %.1f frames per second, %.2f ms of CPU per frame (%.2f on the game thread), scene "
        "drawn at %.0f %% (%d draws, %d triangles, %d shadow draws)\n",
        big.fps, big.cpuMsPerFrame, big.gameThreadMsPerFrame, big.stats.renderScale * 100.0f, big.stats.drawCalls,
        big.stats.triangles, big.stats.shadowDrawCalls);
    std::printf("Desert race, 1280x720 without anti-aliasing: %.1f frames per second, %.2f ms of CPU per frame\n",
                jagged.fps, jagged.cpuMsPerFrame);
    std::printf("Desert race, 640x360:  %.1f frames per second, %.2f ms of CPU per frame, scene drawn at %.0f %%\n",
                small.fps, small.cpuMsPerFrame, small.stats.renderScale * 100.0f);
    std::printf("Desert race, 640x360 without anti-aliasing:  %.1f frames per second, %.2f ms of CPU per frame\n",
                smallJagged.fps, smallJagged.cpuMsPerFrame);
    std::printf("same frame without rendering: %.3f ms of CPU per frame\n", none.cpuMsPerFrame);
    std::filesystem::remove_all(DataDir());
    return 0;
}
