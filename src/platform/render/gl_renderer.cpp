/*
 * Draws a frame with OpenGL from what GatherFrame collects: shadow map, opaque meshes, sky,
 * trails, transparent meshes, particles and image effects, then composes the scene target into the
 * output. Start must succeed first, as it opens the window, builds the programs and makes the
 * fixed buffers. Render stores the camera's matrices, view planes and shadow switch in members
 * that the draw steps read, so those steps depend on its order. Meshes and textures are fetched
 * through resources_ with the current frame number, and render passes run at set points between
 * the steps.
 */
#include "platform/render/gl_renderer.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/culling.hpp"
#include "platform/render/gl_shaders.hpp"
#include "platform/render/image_io.hpp"
#include "platform/render/light.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/render_scale.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/trail_renderer.hpp"

namespace engine {

namespace {
glm::vec3 Rgb(const glm::vec4& c) { return glm::vec3(c); }

// Draw order of the opaque meshes whose bounds hold the camera: after every other opaque mesh.
constexpr float kSurroundingKey = 1e7f;

// With an index buffer bound, glDrawElements reads its pointer argument as a byte offset: index
// 100 becomes offset 400.
const void* IndexOffset(std::size_t firstIndex) {
    return reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t));
}

// Keeps the position and size of the model matrix and replaces its rotation with the camera's. The
// sizes are the lengths of the columns, so a negative scale comes back positive.
glm::mat4 BillboardModel(const glm::mat4& model, const glm::quat& cameraRotation) {
    const glm::vec3 scale(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                          glm::length(glm::vec3(model[2])));
    return glm::translate(glm::mat4(1.0f), glm::vec3(model[3])) * glm::mat4_cast(cameraRotation) *
           glm::scale(glm::mat4(1.0f), scale);
}
}  // namespace

GlRenderer::GlRenderer(const RendererOptions& options) : options_(options) {}

GlRenderer::~GlRenderer() {
    // A renderer that was never started has no GL context, and the calls below need one.
    if (!resources_) return;
    for (RenderTarget& t : temporaries_) GlResources::DestroyTarget(t);
    GlResources::DestroyTarget(scene_);
    GlResources::DestroyTarget(output_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowMap_);
    for (GLuint* vao : {&emptyVao_, &streamVao_, &overlayVao_}) glDeleteVertexArrays(1, vao);
    for (GLuint* b : {&streamVbo_, &streamIbo_, &overlayVbo_, &overlayIbo_}) glDeleteBuffers(1, b);
    for (GlProgram& p : lit_) glDeleteProgram(p.id);
    for (GlProgram* p :
         {&shadow_, &sky_, &sunSky_, &effect_, &overlayProgram_, &copy_, &colorGrade_, &tint_, &antiAlias_})
        glDeleteProgram(p->id);
    // Released by hand while window_, and the GL context with it, still exists, so the order in
    // which the members are destroyed does not matter.
    resources_.reset();
}

bool GlRenderer::Start() {
    std::string error;
    const bool offscreen = options_.kind == RendererKind::Offscreen;
    ChooseRasteriserThreads();
    if (!window_.Open(options_.title, options_.width, options_.height, offscreen, options_.vsync, options_.fullscreen,
                      &error)) {
        Log::Error("Renderer: " + error);
        return false;
    }
    const bool es = window_.isGles();
    // Needs the context that opening the window has made current. The name decides whether the
    // software paths are taken here, in ResizeTargets and in DrawMeshes.
    const std::string gpu = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    softwareGl_ = IsSoftwareRasteriser(gpu);
    // These strings stay in named variables because Build keeps only the pointers from c_str(),
    // which must hold until the loop has compiled the programs.
    const std::string shadows = softwareGl_ ? "#define SHADOWS\n#define ONE_SHADOW_TAP\n" : "#define SHADOWS\n";
    const std::string glossyShadows = shadows + "#define SPECULAR\n";
    struct Build {
        GlProgram* program;
        const char* vs;
        const char* fs;
        const char* name;
        const char* defines = "";
    };
    namespace s = gl_shaders;
    // The bits kShadowed and kSpecular index lit_, so DrawMeshes can choose a program by or-ing
    // them. Each combination must be built here, and one failure ends Start.
    for (const Build& b : {Build{&lit_[0], s::kLitVertex, s::kLitFragment, "lit"},
                           Build{&lit_[kShadowed], s::kLitVertex, s::kLitFragment, "shadowed lit", shadows.c_str()},
                           Build{&lit_[kSpecular], s::kLitVertex, s::kLitFragment, "glossy lit", "#define SPECULAR\n"},
                           Build{&lit_[kShadowed | kSpecular], s::kLitVertex, s::kLitFragment, "shadowed glossy lit",
                                 glossyShadows.c_str()},
                           Build{&shadow_, s::kShadowVertex, s::kShadowFragment, "shadow"},
                           Build{&sky_, s::kSkyVertex, s::kSkyFragment, "sky"},
                           Build{&sunSky_, s::kSkyVertex, s::kSkyFragment, "sky with the sun", "#define SUN\n"},
                           Build{&effect_, s::kEffectVertex, s::kEffectFragment, "effect"},
                           Build{&overlayProgram_, s::kOverlayVertex, s::kOverlayFragment, "overlay"},
                           Build{&copy_, s::kFullscreenVertex, s::kCopyFragment, "copy"},
                           Build{&colorGrade_, s::kFullscreenVertex, s::kColorGradeFragment, "colour grade"},
                           Build{&tint_, s::kFullscreenVertex, s::kTintFragment, "tint"},
                           Build{&antiAlias_, s::kFullscreenVertex, s::kAntiAliasFragment, "anti-aliasing"}}) {
        if (!BuildProgram(*b.program, es, b.vs, b.fs, &error, b.defines)) {
            Log::Error(std::string("Renderer: the ") + b.name + " shader did not build: " + error);
            return false;
        }
    }
    resources_ = std::make_unique<GlResources>();
    glGenVertexArrays(1, &emptyVao_);

    // Leaves the new vertex array bound on purpose: it remembers the index buffer, and each
    // attribute pointer set after this call records the vertex buffer bound at that moment.
    auto makeStream = [](GLuint& vao, GLuint& vbo, GLuint& ibo) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    };
    auto at = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    makeStream(streamVao_, streamVbo_, streamIbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), at(offsetof(EffectVertex, position)));
    // The locations have to agree with the effect shader's inputs; 1 is passed over, as
    // EffectVertex holds nothing for it.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), at(offsetof(EffectVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), at(offsetof(EffectVertex, color)));
    makeStream(overlayVao_, overlayVbo_, overlayIbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), at(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), at(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), at(offsetof(Vertex2D, color)));
    // Unbound so that a later index buffer binding cannot replace the one stored in the overlay's
    // vertex array.
    glBindVertexArray(0);

    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a shadow lookup returns whether the reference depth is at most the
    // stored one, not the depth itself, and linear filtering can blend the results of neighbouring
    // texels into a softer edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    const GLenum none = GL_NONE;
    // The target has depth and no colour. Without these two settings some drivers treat a
    // framebuffer lacking a colour attachment as incomplete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    antiAliasing_ = options_.antiAliasing != 0;
    // Comes after the anti-aliasing choice, which decides whether an offscreen run needs output_,
    // and before the log line, which reads the size of scene_.
    ResizeTargets();
    Log::Info("Renderer: " + gpu + ", " + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + "; the scene at " +
              std::to_string(scene_.width) + "x" + std::to_string(scene_.height));
    return true;
}

glm::ivec2 GlRenderer::screenSize() const {
    if (window_.offscreen()) return {options_.width, options_.height};
    const glm::ivec2 size = window_.drawableSize();
    // A drawable size of 0 is raised to 1, since aspect ratios and scales are computed by dividing
    // by it.
    return {std::max(1, size.x), std::max(1, size.y)};
}

void GlRenderer::ResizeTargets() {
    const glm::ivec2 full = screenSize();
    // Render calls this every frame; past this line it works only the first time or when the size
    // has changed, because remaking the targets is costly.
    if (scene_.fbo && full == presentSize_) return;
    presentSize_ = full;
    screen_.width = full.x;
    screen_.height = full.y;
    // A positive option is the scale itself, held to 0.25 to 1; 0 or less asks for the automatic
    // choice. An option of 0.5 at 1280 x 720 gives a scene of 640 x 360.
    renderScale_ = options_.renderScale > 0.0f
                       ? std::clamp(options_.renderScale, 0.25f, 1.0f)
                       : AutomaticRenderScale(softwareGl_, std::min(RasteriserThreads(), AvailableCores()), full);
    const glm::ivec2 size = glm::max(glm::ivec2(1), glm::ivec2(glm::round(glm::vec2(full) * renderScale_)));
    GlResources::CreateTarget(scene_, size.x, size.y, true);
    // Without a window, smoothing reads the scene and writes the full-size output (scaling it up on the
    // way); a window takes that straight into its own framebuffer.
    if (window_.offscreen() && (size != full || antiAliasing_))
        GlResources::CreateTarget(output_, full.x, full.y, false);
    else GlResources::DestroyTarget(output_);
    // Dropped along with the old size, so that no temporary of the former dimensions lingers
    // beside the new scene.
    for (RenderTarget& t : temporaries_) GlResources::DestroyTarget(t);
    temporaries_.clear();
}

void GlRenderer::BeginFrame(Engine&) {
    // Queues the window's events for the event watch even when no input back-end polls them.
    SDL_PumpEvents();
}

void GlRenderer::Render(Engine& engine) {
    // With drawing off, the frame number and the statistics stand still too.
    if (!drawing_) return;
    ++frame_;
    ResizeTargets();
    stats_ = RenderStats{};
    stats_.renderScale = static_cast<float>(scene_.width) / static_cast<float>(Output().width);
    GatherFrame(engine, frameData_);
    const Camera* camera = nullptr;
    // The rule of Camera::Drawing: the highest depth wins, and a tie keeps the first gathered.
    for (const Camera* c : frameData_.cameras)
        if (!camera || c->depth > camera->depth) camera = c;

    Lighting light;
    if (frameData_.settings) light.settings = frameData_.settings;
    if (!frameData_.lights.empty()) {
        // Only the first light gathered acts as the sun. Its intensity is folded into the colour,
        // and a strength of 0 skips the shadow map altogether.
        const Light& sun = *frameData_.lights.front();
        light.sunDir = glm::normalize(sun.direction());
        light.sunColor = Rgb(sun.color) * sun.intensity;
        light.shadowStrength = sun.shadows ? std::clamp(sun.shadowStrength, 0.0f, 1.0f) : 0.0f;
        light.shadowDistance = sun.shadowDistance;
    } else {
        light.sunColor = glm::vec3(0.0f);
    }

    // glClear obeys both the scissor rectangle and the depth mask, so state left over from earlier
    // drawing would keep stale parts of the image or depth.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    drewFrame_ = true;
    if (camera) {
        const float aspect = static_cast<float>(scene_.width) / static_cast<float>(scene_.height);
        view_ = camera->ViewMatrix();
        projection_ = camera->ProjectionMatrix(aspect);
        viewProj_ = projection_ * view_;
        cameraPosition_ = camera->transform().position();
        cameraRotation_ = camera->transform().rotation();
        ExtractPlanes(viewProj_, planes_);
        // The shadow map comes before the scene's clear: a software rasteriser runs the work queued for one
        // target as a pass of all its threads when the next target is bound, so a clear left waiting on the
        // scene would cost a pass (and its threads' wake-ups) of its own.
        shadowsOn_ = light.shadowStrength > 0.0f;
        if (shadowsOn_) DrawShadowMap(*camera, light);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
    glViewport(0, 0, scene_.width, scene_.height);
    const glm::vec4 clear = camera ? camera->backgroundColor : glm::vec4(0, 0, 0, 1);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // With a camera the sky covers every pixel no mesh does, so only the depth needs clearing.
    glClear(camera ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // There is nothing to draw, yet the output still has to receive the cleared black image in
    // place of the previous frame.
    if (!camera) {
        ComposeScene(Output());
        return;
    }

    // All passes are set up before the first draw and cleaned up after the last, whichever event
    // they wait for.
    for (const RenderPass* p : frameData_.passes) const_cast<RenderPass*>(p)->OnCameraSetup(*this);
    // Opaque meshes come first to fill the depth buffer, and blended things follow the sky because
    // they need the colour behind them. Trails go beneath the transparent meshes and particles on
    // top.
    DrawMeshes(light, false);
    RunPasses(static_cast<int>(RenderPassEvent::AfterRenderingOpaques));
    DrawSky(light);
    RunPasses(static_cast<int>(RenderPassEvent::AfterRenderingSkybox));
    // One Begin serves both DrawEffects calls of the frame; a second one between them would empty
    // the arrays and reset the time for no gain.
    effects_.Begin(cameraPosition_, cameraRotation_, engine.time.time);
    DrawEffects(light, true);
    DrawMeshes(light, true);
    DrawEffects(light, false);
    RunPasses(static_cast<int>(RenderPassEvent::AfterRenderingTransparents));
    RunPasses(static_cast<int>(RenderPassEvent::BeforeRenderingPostProcessing));
    RunImageEffects(*camera);
    RunPasses(static_cast<int>(RenderPassEvent::AfterRenderingPostProcessing));
    for (RenderPass* p : frameData_.passes) p->OnCameraCleanup(*this);
    ComposeScene(Output());
    // Comes last, when everything fetched for this frame has already been asked for with the
    // number frame_.
    resources_->Sweep(frame_);
}

void GlRenderer::DrawShadowMap(const Camera& camera, const Lighting& light) {
    // The square's centre lies 0.45 of the shadow distance ahead of the camera and its half width
    // is 0.55, so a distance of 100 is covered from 10 behind the camera to 100 ahead.
    const float radius = light.shadowDistance * 0.55f;
    const glm::vec3 centre = cameraPosition_ + camera.transform().forward() * (light.shadowDistance * 0.45f);
    // lookAt cannot build its axes when up runs along the view direction, so a nearly vertical sun
    // takes Z as up.
    const glm::vec3 up = std::abs(light.sunDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The eye stands two radii from the centre towards the sun and the far plane lies four radii
    // from the eye. Casters up to nearly two radii nearer the sun than the centre thus still reach
    // the map.
    const glm::mat4 lightView = glm::lookAt(centre - light.sunDir * radius * 2.0f, centre, up);
    glm::mat4 lightProj = glm::ortho(-radius, radius, -radius, radius, 0.1f, radius * 4.0f);
    // Moving the shadow frame in whole texels keeps shadow edges still while the camera moves.
    glm::vec4 origin = lightProj * lightView * glm::vec4(0, 0, 0, 1) * (shadowSize_ * 0.5f);
    // The world origin's place is measured in texels and moved to the nearest whole one: at 100.3
    // it shifts by -0.3 texels. Clip space is 2 wide over shadowSize_ texels, hence the factor 2 /
    // shadowSize_. The projection is orthographic, so adding to its last column is a plain shift.
    const glm::vec2 snap = (glm::round(glm::vec2(origin)) - glm::vec2(origin)) * (2.0f / shadowSize_);
    lightProj[3][0] += snap.x;
    lightProj[3][1] += snap.y;
    const glm::mat4 lightViewProj = lightProj * lightView;
    // Maps clip coordinates from -1..1 to the 0..1 range of texture coordinates and stored depth:
    // -1 becomes 0 and 0 becomes 0.5.
    const glm::mat4 bias =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    shadowMatrix_ = bias * lightViewProj;
    glm::vec4 lightPlanes[6];
    ExtractPlanes(lightViewProj, lightPlanes);

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both sides are drawn, so an open or one-sided mesh casts its shadow whichever way it faces
    // the sun.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light; otherwise rounding would let lit surfaces
    // shadow themselves in stripes.
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(shadow_.id);
    glUniformMatrix4fv(shadow_[U::ViewProj], 1, GL_FALSE, glm::value_ptr(lightViewProj));
    for (const MeshDraw& d : frameData_.meshes) {
        // A billboard's facing follows the camera, so its shadow would turn with the view. A depth
        // map cannot hold partial cover, so transparent materials cast none.
        if (!d.castShadows || d.billboard || d.material->transparent()) continue;
        const GpuMesh& gpu = resources_->Mesh(d.mesh, frame_);
        if (!BoxVisible(lightPlanes, WorldBounds(d.model, gpu.boundsMin, gpu.boundsMax))) continue;
        glUniformMatrix4fv(shadow_[U::Model], 1, GL_FALSE, glm::value_ptr(d.model));
        glBindVertexArray(gpu.vao);
        // A mesh without chunks is drawn whole. One with chunks skips this and has each chunk
        // tested against the light's volume, which spares the far parts of a large mesh.
        if (gpu.chunks.empty()) {
            glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats_.shadowDrawCalls;
        }
        for (const MeshChunk& c : gpu.chunks) {
            if (!BoxVisible(lightPlanes, WorldBounds(d.model, c.boundsMin, c.boundsMax))) continue;
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                           IndexOffset(c.firstIndex));
            ++stats_.shadowDrawCalls;
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::DrawMeshes(const Lighting& light, bool transparent) {
    // Cleared rather than remade, so its memory is reused. The items point into frameData_ and at
    // GPU meshes, which must both stay put until the loop below has drawn them.
    order_.clear();
    for (const MeshDraw& d : frameData_.meshes) {
        if (d.material->transparent() != transparent) continue;
        const GpuMesh& gpu = resources_->Mesh(d.mesh, frame_);
        // The turned matrix is made before the box, because culling and sorting must use the shape
        // as it will be drawn.
        const glm::mat4 model = d.billboard ? BillboardModel(d.model, cameraRotation_) : d.model;
        const Bounds box = WorldBounds(model, gpu.boundsMin, gpu.boundsMax);
        if (!BoxVisible(planes_, box)) continue;
        const bool shadowed = shadowsOn_ && d.receiveShadows;
        const Material& m = *d.material;
        // The brightest channel decides: a specular colour at or below kMatteSpecular takes the
        // program without the highlight.
        const bool glossy = glm::max(m.specColor.r, glm::max(m.specColor.g, m.specColor.b)) > kMatteSpecular;
        // What lies wholly where the shadow map has faded out looks the same without it, and the lit
        // program without the shadow's tap costs a software rasteriser less for every pixel.
        auto variantOf = [&](const Bounds& part) {
            // The margin errs towards keeping shadows: a box must lie slightly past the end of the
            // fade before it loses them, so rounding cannot cut off a faint edge.
            const bool inShadowMap = shadowed && !BoxBeyondShadowMap(shadowMatrix_, part, kShadowFadeEnd + 0.005f);
            return (inShadowMap ? kShadowed : 0) | (glossy ? kSpecular : 0);
        };
        // Opaque: nearest first, so the depth test spares what is hidden behind karts, props and walls;
        // the surfaces the camera stands within (road, terrain) come after all the rest, the smaller
        // first, since they lie under everything else. Transparent: farthest first, for blending.
        const glm::vec3 nearest = glm::clamp(cameraPosition_, box.min, box.max);
        // Clamping the camera into the box gives the box's closest point, so the distance is
        // exactly 0 when the camera is inside.
        const float distance = glm::distance(nearest, cameraPosition_);
        // One ascending sort serves both passes. Transparent meshes 30 and 10 away get -30 and
        // -10, so the farther goes first. An opaque box 5 away gets 5, while one around the camera
        // with a diagonal of 200 gets 10000200 and lands near the end.
        const float key = transparent    ? -glm::distance(glm::vec3(model[3]), cameraPosition_)
                          : distance > 0 ? distance
                                         : kSurroundingKey + glm::length(box.max - box.min);
        if (gpu.chunks.empty()) {
            order_.push_back({&d, &gpu, model, key, 0.0f, variantOf(box), 0, gpu.indexCount});
            continue;
        }
        // A big mesh keeps its place in the order; its chunks in view go nearest first.
        for (const MeshChunk& c : gpu.chunks) {
            const Bounds part = WorldBounds(model, c.boundsMin, c.boundsMax);
            if (!BoxVisible(planes_, part)) continue;
            const float near = glm::distance(glm::clamp(cameraPosition_, part.min, part.max), cameraPosition_);
            // All chunks of a mesh share its key, so subKey alone orders them; the sign is flipped
            // for transparent ones to put the farthest first.
            order_.push_back({&d, &gpu, model, key, transparent ? -near : near, variantOf(part),
                              static_cast<GLsizei>(c.firstIndex), static_cast<GLsizei>(c.indexCount)});
        }
    }
    if (order_.empty()) return;
    std::sort(order_.begin(), order_.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.key != b.key ? a.key < b.key : a.subKey < b.subKey;
    });

    const RenderSettings& env = *light.settings;
    // Uniform values belong to a program, so the ones shared by the whole pass go to every lit
    // variant up front, and the loop can switch programs without sending them again.
    for (const GlProgram& p : lit_) {
        glUseProgram(p.id);
        glUniformMatrix4fv(p[U::ViewProj], 1, GL_FALSE, glm::value_ptr(viewProj_));
        glUniformMatrix4fv(p[U::ShadowMatrix], 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
        glUniform3fv(p[U::SunDir], 1, glm::value_ptr(light.sunDir));
        glUniform3fv(p[U::SunColor], 1, glm::value_ptr(light.sunColor));
        glUniform1f(p[U::ShadowStrength], light.shadowStrength);
        glUniform3fv(p[U::AmbientSky], 1, glm::value_ptr(Rgb(env.ambientSkyColor)));
        glUniform3fv(p[U::AmbientGround], 1, glm::value_ptr(Rgb(env.ambientGroundColor)));
        glUniform3fv(p[U::CameraPos], 1, glm::value_ptr(cameraPosition_));
        glUniform4fv(p[U::FogColor], 1, glm::value_ptr(env.fogColor));
        glUniform3f(p[U::Fog], env.fogStartDistance, env.fogEndDistance, env.fog ? 1.0f : 0.0f);
        glUniform1i(p[U::Texture], 0);
        glUniform1i(p[U::ShadowMap], 1);
    }
    // Unit 1 matches the ShadowMap sampler set above; unit 0 is left to the materials' textures.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Transparent surfaces are tested against depth but do not write it, so one of them cannot
    // hide another drawn later.
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    // GL takes counter-clockwise as the front by default. The Z mirror in ViewMatrix leaves left
    // and right on screen alone, so the engine's triangles appear clockwise when seen from the
    // front.
    glFrontFace(GL_CW);
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    const Material* bound = nullptr;
    int boundVariant = -1;
    // A software rasteriser shades nothing of a target until the work queued for it is handed over, and
    // this thread then waits for all of it before the scene is smoothed: handing the meshes over in parts
    // lets its threads shade the first parts while this thread still sets up the rest. The parts keep
    // the draw order, so the picture is the same.
    int sinceFlush = 0;
    for (const DrawItem& item : order_) {
        if (softwareGl_ && sinceFlush >= kTrianglesPerFlush) {
            glFlush();
            sinceFlush = 0;
        }
        sinceFlush += item.indexCount / 3;
        const GlProgram& p = lit_[item.variant];
        const Material& m = *item.draw->material;
        if (item.variant != boundVariant) {
            boundVariant = item.variant;
            // Material uniforms are per program too, so a program change forces the material to be
            // sent again even if it is the same one.
            bound = nullptr;
            glUseProgram(p.id);
        }
        if (&m != bound) {
            bound = &m;
            resources_->BindTexture(m.mainTexture.get(), 0, frame_);
            glUniform4fv(p[U::Color], 1, glm::value_ptr(m.color));
            glUniform4fv(p[U::SpecColor], 1, glm::value_ptr(m.specColor));
            glUniform4fv(p[U::Emission], 1, glm::value_ptr(m.emissionColor));
            // Glossiness 0 to 1 becomes an exponent of 4 to 96; 0.5 gives 50.
            glUniform1f(p[U::SpecPower], glm::mix(4.0f, 96.0f, std::clamp(m.glossiness, 0.0f, 1.0f)));
            // The shaders named Unlit and Additive are fully unlit; any other material sets the
            // amount through its own "unlit" value.
            glUniform1f(p[U::Unlit], m.shader == "Unlit" || m.shader == "Additive" ? 1.0f : m.GetFloat("unlit"));
            glUniform4f(p[U::UvTransform], m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                        m.mainTextureOffset.y);
            if (m.doubleSided) glDisable(GL_CULL_FACE);
            else glEnable(GL_CULL_FACE);
            // The blend mode changes only along with the material, which is enough because it
            // depends on nothing else.
            if (transparent) {
                if (m.shader == "Additive") glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            }
        }
        glUniformMatrix4fv(p[U::Model], 1, GL_FALSE, glm::value_ptr(item.model));
        // Normals need the inverse transpose: under an uneven scale the plain matrix would tilt
        // them away from the surface.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix3fv(p[U::NormalMatrix], 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glBindVertexArray(item.gpu->vao);
        glDrawElements(GL_TRIANGLES, item.indexCount, GL_UNSIGNED_INT, IndexOffset(item.firstIndex));
        ++stats_.drawCalls;
        stats_.triangles += item.indexCount / 3;
    }
    // Puts back the common state whatever the last material left. Depth writes matter most, as a
    // masked depth buffer would ignore the next clear.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void GlRenderer::DrawEffects(const Lighting& light, bool trails) {
    // The second call of a frame appends to what the first left, so only batches from here on are
    // drawn now. The arrays are still uploaded whole, since the new indices count from the first
    // shared vertex.
    const std::size_t firstBatch = effects_.batches().size();
    if (trails)
        for (const TrailRenderer* t : frameData_.trails) effects_.AddTrail(*t);
    else
        for (const ParticleSystem* p : frameData_.particles) effects_.AddParticles(*p);
    if (effects_.batches().size() == firstBatch) return;

    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    // Giving the buffer new storage each time lets the driver keep the old contents for draws
    // still in flight instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(effects_.vertices().size() * sizeof(EffectVertex)),
                 effects_.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(effects_.indices().size() * sizeof(std::uint32_t)),
                 effects_.indices().data(), GL_STREAM_DRAW);

    const RenderSettings& env = *light.settings;
    glUseProgram(effect_.id);
    glUniformMatrix4fv(effect_[U::ViewProj], 1, GL_FALSE, glm::value_ptr(viewProj_));
    glUniform3fv(effect_[U::CameraPos], 1, glm::value_ptr(cameraPosition_));
    glUniform4fv(effect_[U::FogColor], 1, glm::value_ptr(env.fogColor));
    glUniform3f(effect_[U::Fog], env.fogStartDistance, env.fogEndDistance, env.fog ? 1.0f : 0.0f);
    glUniform1i(effect_[U::Texture], 0);
    // Lit effects have no normals, so they get one flat light: the sky's ambient plus 0.6 of the
    // sun, capped at 1 in each channel. Ambient 0.5 with a sun of 1 gives 1.1 and is cut to 1.
    const glm::vec3 litAmbient = glm::min(glm::vec3(1.0f), Rgb(env.ambientSkyColor) + light.sunColor * 0.6f);
    glEnable(GL_DEPTH_TEST);
    // Effects are hidden by nearer meshes but write no depth, so overlapping particles blend
    // instead of cutting into each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    if (trails) {
        // Marks on the road: pulled toward the camera in depth so they never sink into the surface.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -2.0f);
    }
    for (std::size_t i = firstBatch; i < effects_.batches().size(); ++i) {
        const EffectBatch& b = effects_.batches()[i];
        const bool additive = b.material && b.material->shader == "Additive";
        // Additive batches brighten what is behind them, the others cover it by their alpha. Set
        // for each batch because neighbours may differ.
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        // Additive and unlit materials take full white here and so keep their own colour; a batch
        // without a material counts as lit and white.
        const glm::vec3 ambient =
            additive || (b.material && b.material->shader == "Unlit") ? glm::vec3(1.0f) : litAmbient;
        glUniform3fv(effect_[U::Ambient], 1, glm::value_ptr(ambient));
        const glm::vec4 colour = b.material ? b.material->color : glm::vec4(1.0f);
        glUniform4fv(effect_[U::Color], 1, glm::value_ptr(colour));
        resources_->BindTexture(b.material ? b.material->mainTexture.get() : nullptr, 0, frame_);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(b.firstIndex) * 4));
    }
    // The offset belongs to trails alone; left on, it would also shift the depth of whatever is
    // drawn next.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
