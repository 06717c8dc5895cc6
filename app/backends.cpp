#include "backends.hpp"

#include <cmath>

#include "platform/audio/audio_system.hpp"
#include "platform/input/input_system.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/services/ads/ad_service.hpp"
#include "platform/services/analytics/local_analytics.hpp"
#include "platform/services/clock/clock.hpp"
#include "platform/services/url/url_handler.hpp"
#include "platform/ui/ui_system.hpp"

namespace tricircuit {

bool Backends::Install(engine::Engine& engine, const RunOptions& options) {
    // Headless runs draw only when a screenshot is wanted, and then without any display.
    engine::RendererOptions render;
    render.width = options.width;
    render.height = options.height;
    // The preference "AntiAliasing" (for example through --set) turns edge smoothing on (1, the default)
    // or off (0).
    render.antiAliasing = engine.prefs.GetInt("AntiAliasing", render.antiAliasing);
    render.kind = !options.headless             ? engine::RendererKind::Window
                  : !options.screenshot.empty() ? engine::RendererKind::Offscreen
                                                : engine::RendererKind::Null;
    std::unique_ptr<engine::Renderer> renderer = engine::CreateRenderer(render);
    if (!renderer) return false;
    renderer_ = renderer.get();
    screenshot_ = options.screenshot;
    // A headless screenshot needs only the last frames drawn (two, so anything drawn for the first time
    // has settled); the frames before are simulated alone.
    if (options.headless && !options.screenshot.empty()) {
        if (options.frames) lastFrame_ = *options.frames;
        else if (options.seconds)
            lastFrame_ = static_cast<long>(std::ceil(*options.seconds / options.frameTime - 1e-6));
        if (lastFrame_ > 2) renderer_->SetDrawing(false);
    }
    // Input comes first so a frame's events are read before any other back-end begins the frame. In a
    // window it drains SDL's event queue (the window watches its own events as they are queued).
    engine::InputSystem::Options input;
    input.useSdl = !options.headless;
    input.pollEvents = !options.headless;
    auto inputSystem = std::make_unique<engine::InputSystem>(input);
    inputSystem->SetScreenSize({options.width, options.height});
    owned_.push_back(std::move(inputSystem));
    owned_.push_back(std::make_unique<engine::PhysicsWorld>());
    owned_.push_back(std::move(renderer));
    // The UI reads the pointers the input system has just updated; sound plays only with a window.
    owned_.push_back(std::make_unique<engine::UISystem>());
    owned_.push_back(std::make_unique<engine::AudioSystem>(
        options.headless ? engine::AudioBackend::Silent : engine::AudioBackend::Device, engine.options().assetDir));
    // Analytics go to a file in the data directory, headless runs included (tests read it).
    owned_.push_back(std::make_unique<engine::LocalAnalytics>(engine.options().dataDir));
    // Outside services: the calendar, the advert service (headless adverts close themselves when their
    // countdown ends) and the address handler (headless runs only log the address).
    const auto start = options.clock.empty() ? std::nullopt : engine::Clock::Parse(options.clock);
    owned_.push_back(start ? std::make_unique<engine::Clock>(*start) : std::make_unique<engine::Clock>());
    engine::AdServiceSettings ads;
    ads.closeByItself = options.headless;
    if (options.adLoadLatency) ads.loadLatency = *options.adLoadLatency;
    if (options.adFillRate) ads.fillRate = *options.adFillRate;
    owned_.push_back(std::make_unique<engine::AdService>(ads));
    if (options.headless) owned_.push_back(std::make_unique<engine::LoggingUrlHandler>());
    else owned_.push_back(std::make_unique<engine::SystemUrlHandler>());
    for (auto& s : owned_) engine.AddSubsystem(s.get());
    return true;
}

void Backends::AfterFrame(engine::Engine& engine, const RunOptions& options, long frame) {
    if (renderer_ && renderer_->closeRequested()) windowClosed_ = true;
    if (renderer_ && frame + 2 >= lastFrame_) renderer_->SetDrawing(true);
    if (!renderer_ || options.screenshot.empty() || screenshotSaved_) return;
    if (options.frames && frame == *options.frames) screenshotSaved_ = renderer_->SaveScreenshot(options.screenshot);
}

void Backends::Shutdown(engine::Engine& engine) {
    if (renderer_ && !screenshot_.empty() && !screenshotSaved_) {
        // The run stopped before its last frames: draw the scene as it stands.
        if (!renderer_->drawing()) {
            renderer_->SetDrawing(true);
            renderer_->Render(engine);
            renderer_->EndFrame(engine);
        }
        screenshotSaved_ = renderer_->SaveScreenshot(screenshot_);
    }
    renderer_ = nullptr;
    for (auto& s : owned_) engine.RemoveSubsystem(s.get());
    owned_.clear();
}

}  // namespace tricircuit
