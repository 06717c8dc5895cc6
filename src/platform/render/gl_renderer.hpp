#pragma once
// The GL renderer: every frame the scene is drawn from the drawing camera into our own framebuffer
// (shadow map of the sun, opaque meshes, sky, trails, transparent meshes, particles, camera passes and
// image effects), then goes (smoothed, and scaled up when drawn smaller) straight into the window, or
// into a full-size output without one, and the 2D layer goes on top. A window's screenshot composes the
// last frame again into that output, so screenshots read the same image with or without a display.
#include <memory>
#include <vector>

#include "platform/render/effect_geometry.hpp"
#include "platform/render/gl_resources.hpp"
#include "platform/render/gl_window.hpp"
#include "platform/render/render_frame.hpp"
#include "platform/render/render_pipeline.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/renderer.hpp"

namespace engine {

class GlRenderer : public Renderer, private RenderContext {
public:
    explicit GlRenderer(const RendererOptions& options);
    ~GlRenderer() override;

    // Opens the window or the offscreen context and builds the programs; false (and a log line) on failure.
    bool Start();

    glm::ivec2 screenSize() const override;
    bool hasDisplay() const override { return !window_.offscreen(); }
    bool drawsFrames() const override { return true; }
    bool SaveScreenshot(const std::filesystem::path& file) override;
    void SetFullscreen(bool on) override { window_.SetFullscreen(on); }
    bool fullscreen() const override { return window_.fullscreen(); }
    bool closeRequested() const override { return window_.closeRequested(); }

    void BeginFrame(Engine& engine) override;
    void Render(Engine& engine) override;
    void EndFrame(Engine& engine) override;

private:
    // The frame's sun and surroundings.
    struct Lighting {
        glm::vec3 sunDir{0.3f, -0.8f, 0.5f};
        glm::vec3 sunColor{1.0f};
        float shadowStrength = 0.0f;
        float shadowDistance = 70.0f;
        RenderSettings defaults;  // used when the scene has none
        const RenderSettings* settings = &defaults;
    };

    // RenderContext
    RenderTargetHandle cameraColorTarget() const override { return {0}; }
    RenderTargetDescriptor cameraTargetDescriptor() const override { return {scene_.width, scene_.height}; }
    RenderTargetHandle GetTemporaryRT(const RenderTargetDescriptor& descriptor) override;
    void ReleaseTemporaryRT(RenderTargetHandle target) override;
    void ExecuteCommandBuffer(const CommandBuffer& commands) override;

    RenderTarget* Target(RenderTargetHandle handle);
    // What the 2D layer draws over: the window's own framebuffer; without a window the scene itself, or
    // its full-size copy while the scene is drawn smaller or smoothed.
    RenderTarget& Output() {
        if (!window_.offscreen()) return screen_;
        return output_.fbo ? output_ : scene_;
    }
    void ResizeTargets();
    void DrawShadowMap(const Camera& camera, const Lighting& light);
    void DrawMeshes(const Lighting& light, bool transparent);
    void DrawSky(const Lighting& light);
    void DrawEffects(const Lighting& light, bool trails);
    void RunPasses(int event);
    void RunImageEffects(const Camera& camera);
    // Copies the scene into a full-size target (nothing when that is the scene), smoothing its edges when
    // anti-aliasing is on.
    void ComposeScene(RenderTarget& destination);
    void DrawOverlay(const DrawList2D& list, RenderTarget& out);
    void Blit(const RenderTarget& source, RenderTarget& destination, const Material* material);

    RendererOptions options_;
    GlWindow window_;
    std::unique_ptr<GlResources> resources_;
    // The lit program's variants, indexed by kShadowed | kSpecular.
    static constexpr int kShadowed = 1, kSpecular = 2;
    // Specular colours at or below this (every channel) draw without a highlight: matte ground and stone.
    static constexpr float kMatteSpecular = 0.06f;
    // On a software rasteriser the meshes go to its threads in parts of about this many triangles.
    static constexpr int kTrianglesPerFlush = 6000;
    // Where the sun's shadow has faded out toward the shadow map's edge (the lit vertex program's fade).
    static constexpr float kShadowFadeEnd = 0.98f;
    GlProgram lit_[4];
    GlProgram shadow_, sky_, sunSky_, effect_, overlayProgram_, copy_, colorGrade_, tint_, antiAlias_;
    GLuint emptyVao_ = 0;
    GLuint streamVao_ = 0, streamVbo_ = 0, streamIbo_ = 0;
    GLuint overlayVao_ = 0, overlayVbo_ = 0, overlayIbo_ = 0;
    GLuint shadowFbo_ = 0, shadowMap_ = 0;
    int shadowSize_ = 1024;
    RenderTarget scene_;               // the camera's image, at the render scale
    RenderTarget output_;              // full size: offscreen while the render scale is below 1 or edges are smoothed;
                                       // in a window made for screenshots only
    RenderTarget screen_;              // the window's own framebuffer (object 0), at its drawable size
    glm::ivec2 presentSize_{0};        // the full size the targets were made for
    DrawList2D lastOverlay_;           // the window's last 2D layer, for its screenshot
    std::vector<GLsizei> quadCounts_;  // per-frame scratch of the 2D layer's quads drawn one by one
    std::vector<const void*> quadOffsets_;
    bool lastFrameDrawn_ = false;  // whether the window's last frame showed the scene
    float renderScale_ = 1.0f;
    bool antiAliasing_ = false;  // the edge-smoothing pass runs as the scene goes to the output
    bool softwareGl_ = false;
    std::vector<RenderTarget> temporaries_;
    bool drewFrame_ = false;
    unsigned long long frame_ = 0;

    // Per-frame scratch, reused.
    RenderFrame frameData_;
    struct DrawItem {
        const MeshDraw* draw;
        const GpuMesh* gpu;
        glm::mat4 model;
        float key;     // sort order
        float subKey;  // order among the chunks of one mesh
        int variant;   // index into lit_
        GLsizei firstIndex, indexCount;
    };
    std::vector<DrawItem> order_;
    EffectGeometry effects_;
    glm::mat4 view_{1.0f}, projection_{1.0f}, viewProj_{1.0f}, shadowMatrix_{1.0f};
    glm::vec3 cameraPosition_{0.0f};
    glm::quat cameraRotation_{1, 0, 0, 0};
    glm::vec4 planes_[6];
    bool shadowsOn_ = false;
};

}  // namespace engine
