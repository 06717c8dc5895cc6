#include "backends.hpp"

#include "platform/audio/audio_system.hpp"
#include "platform/input/input_system.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/ui/ui_system.hpp"

namespace tricircuit {

bool Backends::Install(engine::Engine& engine, const RunOptions& options) {
    // Headless runs draw only when a screenshot is wanted, and then without any display.
    engine::RendererOptions render;
    render.width = options.width;
    render.height = options.height;
    render.kind = !options.headless                ? engine::RendererKind::Window
                  : !options.screenshot.empty()   ? engine::RendererKind::Offscreen
                                                  : engine::RendererKind::Null;
    std::unique_ptr<engine::Renderer> renderer = engine::CreateRenderer(render);
    if (!renderer) return false;
    renderer_ = renderer.get();
    screenshot_ = options.screenshot;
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
    for (auto& s : owned_) engine.AddSubsystem(s.get());
    return true;
}

void Backends::AfterFrame(engine::Engine& engine, const RunOptions& options, long frame) {
    if (renderer_ && renderer_->closeRequested()) windowClosed_ = true;
    if (!renderer_ || options.screenshot.empty() || screenshotSaved_) return;
    if (options.frames && frame == *options.frames) screenshotSaved_ = renderer_->SaveScreenshot(options.screenshot);
}

void Backends::Shutdown(engine::Engine& engine) {
    if (renderer_ && !screenshot_.empty() && !screenshotSaved_) screenshotSaved_ = renderer_->SaveScreenshot(screenshot_);
    renderer_ = nullptr;
    for (auto& s : owned_) engine.RemoveSubsystem(s.get());
    owned_.clear();
}

}  // namespace tricircuit
