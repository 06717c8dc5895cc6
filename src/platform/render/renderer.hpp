#pragma once
// The renderer back-end as the rest of the program sees it: the GL renderer (a window, or offscreen for
// screenshots without a display) or the null renderer of plain headless runs. The frame loop calls
// Render after LateUpdate (the 3D pass) and EndFrame last (the 2D layer, screenshots, presenting).
#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/subsystem.hpp"
#include "platform/render/draw_list.hpp"

namespace engine {

class Renderer : public Subsystem {
public:
    // Pixels of the frame: the window's drawable size, or the offscreen size.
    virtual glm::ivec2 screenSize() const = 0;
    // Whether frames reach a screen.
    virtual bool hasDisplay() const { return false; }
    // Whether the frames are drawn at all (false for the null renderer).
    virtual bool drawsFrames() const { return false; }
    // The 2D layer of the current frame, for the UI layer to fill after the 3D pass.
    DrawList2D& overlay() { return overlay_; }
    // Saves the last drawn frame as PNG; false (and a log line) when there is none or the file fails.
    virtual bool SaveScreenshot(const std::filesystem::path& file) { return false; }
    // Full screen on or off (windows only).
    virtual void SetFullscreen(bool on) {}
    virtual bool fullscreen() const { return false; }
    // True once the window was closed.
    virtual bool closeRequested() const { return false; }

protected:
    DrawList2D overlay_;
};

enum class RendererKind {
    Null = 0,       // nothing drawn (plain headless runs)
    Window = 1,     // an SDL window with a GL 3.3 context
    Offscreen = 2,  // GL through SDL's offscreen video driver (EGL), no display needed
};

struct RendererOptions {
    RendererKind kind = RendererKind::Null;
    int width = 1280;  // pixels: the window's first size, or the offscreen frame
    int height = 720;
    std::string title = "Tricircuit";
    bool vsync = true;
    bool fullscreen = false;
};

// The renderer the options ask for; nullptr when a GL renderer cannot start (the reason is logged).
std::unique_ptr<Renderer> CreateRenderer(const RendererOptions& options);

}  // namespace engine
