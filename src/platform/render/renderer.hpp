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

// What the last drawn frame cost the renderer, for benchmarks and budget checks.
struct RenderStats {
    int drawCalls = 0;         // meshes drawn from the camera
    int triangles = 0;         // of those meshes
    int shadowDrawCalls = 0;   // meshes drawn into the sun's shadow map
    float renderScale = 1.0f;  // share of the screen's width and height the scene was drawn at
};

class Renderer : public Subsystem {
public:
    // Pixels of the frame: the window's drawable size, or the offscreen size.
    virtual glm::ivec2 screenSize() const = 0;
    // Whether frames reach a screen.
    virtual bool hasDisplay() const { return false; }
    bool isRenderer() const override { return true; }
    // Whether the frames are drawn at all (false for the null renderer); the same for the renderer's life.
    bool drawsFrames() const override { return false; }
    // Frames are drawn while this is on (the default). A headless run that only wants a screenshot
    // switches it off until its last frames, so the frames before cost no drawing.
    void SetDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }
    // The 2D layer of the current frame, for the UI layer to fill after the 3D pass.
    DrawList2D& overlay() { return overlay_; }
    // Saves the last drawn frame as PNG; false (and a log line) when there is none or the file fails.
    virtual bool SaveScreenshot(const std::filesystem::path& file) { return false; }
    // Full screen on or off (windows only).
    virtual void SetFullscreen(bool on) {}
    virtual bool fullscreen() const { return false; }
    // True once the window was closed.
    virtual bool closeRequested() const { return false; }
    const RenderStats& stats() const { return stats_; }

protected:
    DrawList2D overlay_;
    RenderStats stats_;
    bool drawing_ = true;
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
    // Share of the screen's width and height the 3D scene is drawn at (0.25..1) before it is scaled up
    // under the full-resolution 2D layer; 0 chooses by the GL (render_scale.hpp).
    float renderScale = 0.0f;
    // Smooths the scene's jagged edges with a post pass (a pixel on an edge, found from the luminance of
    // its four neighbours, is averaged with the two neighbours along the edge) at the scene's size,
    // before it is scaled up. 1 on, 0 off; on Mesa's software rasteriser it costs some 10-15 % more CPU
    // per frame (bench_render).
    int antiAliasing = 1;
};

// The renderer the options ask for; nullptr when a GL renderer cannot start (the reason is logged).
std::unique_ptr<Renderer> CreateRenderer(const RendererOptions& options);

}  // namespace engine
