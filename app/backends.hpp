#pragma once
// Chooses and owns the back-ends of a run (physics, input, renderer, audio, UI): windowed or headless.
#include <memory>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/render/renderer.hpp"
#include "run_options.hpp"

namespace tricircuit {

class Backends {
public:
    // Creates the back-ends the options ask for and hands them to the engine; false when a required one
    // could not start (the reason is logged).
    bool Install(engine::Engine& engine, const RunOptions& options);
    // Called after every frame, with the frame number (1-based): screenshots and the like.
    void AfterFrame(engine::Engine& engine, const RunOptions& options, long frame);
    // A headless screenshot run that stops on an event (a finished race) draws from here to its end.
    void DrawFromNowOn() {
        if (renderer_) renderer_->SetDrawing(true);
    }
    // True once the window was closed or the platform asked the game to quit.
    bool windowClosed() const { return windowClosed_; }
    void Shutdown(engine::Engine& engine);

private:
    std::vector<std::unique_ptr<engine::Subsystem>> owned_;
    engine::Renderer* renderer_ = nullptr;
    std::filesystem::path screenshot_;  // saved at the frame asked for, else at shut-down
    bool screenshotSaved_ = false;
    long lastFrame_ = 0;  // the frame a headless screenshot is taken at (0: not known, every frame is drawn)
    bool windowClosed_ = false;
};

}  // namespace tricircuit
