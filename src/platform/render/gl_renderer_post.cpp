// The GL renderer after the 3D pass: camera passes, image effects, the 2D layer, presenting and
// screenshots.
#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/render/image_io.hpp"

namespace engine {

RenderTarget* GlRenderer::Target(RenderTargetHandle handle) {
    if (handle.id == 0) return &scene_;
    const int i = handle.id - 1;
    if (i < 0 || i >= static_cast<int>(temporaries_.size()) || !temporaries_[i].inUse) return nullptr;
    return &temporaries_[i];
}

RenderTargetHandle GlRenderer::GetTemporaryRT(const RenderTargetDescriptor& descriptor) {
    const int w = std::max(1, descriptor.width), h = std::max(1, descriptor.height);
    for (std::size_t i = 0; i < temporaries_.size(); ++i) {
        RenderTarget& t = temporaries_[i];
        if (!t.inUse && t.width == w && t.height == h) {
            t.inUse = true;
            return {static_cast<int>(i) + 1};
        }
    }
    temporaries_.emplace_back();
    GlResources::CreateTarget(temporaries_.back(), w, h, false);
    temporaries_.back().inUse = true;
    return {static_cast<int>(temporaries_.size())};
}

void GlRenderer::ReleaseTemporaryRT(RenderTargetHandle target) {
    if (target.id > 0 && target.id <= static_cast<int>(temporaries_.size())) temporaries_[target.id - 1].inUse = false;
}

void GlRenderer::ExecuteCommandBuffer(const CommandBuffer& commands) {
    for (const CommandBuffer::BlitCommand& b : commands.blits()) {
        RenderTarget* source = Target(b.source);
        RenderTarget* destination = Target(b.destination);
        if (!source || !destination) {
            Log::Warning("Renderer: a blit names a render target that does not exist");
            continue;
        }
        if (source == destination) {
            // Reading and writing one texture at once is undefined in GL: go through a temporary.
            const RenderTargetHandle scratch = GetTemporaryRT({source->width, source->height});
            Blit(*source, *Target(scratch), b.material);
            Blit(*Target(scratch), *destination, nullptr);
            ReleaseTemporaryRT(scratch);
        } else {
            Blit(*source, *destination, b.material);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
    glViewport(0, 0, scene_.width, scene_.height);
}

void GlRenderer::Blit(const RenderTarget& source, RenderTarget& destination, const Material* material) {
    const GlProgram* program = &copy_;
    if (material && material->shader == "Effect/ColorGrade") program = &colorGrade_;
    else if (material && material->shader == "Effect/Tint") program = &tint_;
    glBindFramebuffer(GL_FRAMEBUFFER, destination.fbo);
    glViewport(0, 0, destination.width, destination.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(program->id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source.color);
    glUniform1i((*program)[U::Source], 0);
    if (material) {
        glUniform4fv((*program)[U::Color], 1, glm::value_ptr(material->color));
        glUniform1f((*program)[U::Saturation], material->GetFloat("saturation", 1.0f));
        glUniform1f((*program)[U::Contrast], material->GetFloat("contrast", 1.0f));
        glUniform1f((*program)[U::Brightness], material->GetFloat("brightness", 1.0f));
        glUniform1f((*program)[U::Vignette], material->GetFloat("vignette", 0.0f));
    }
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
}

void GlRenderer::RunPasses(int event) {
    for (RenderPass* p : frameData_.passes)
        if (static_cast<int>(p->renderPassEvent) == event) p->Execute(*this);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
    glViewport(0, 0, scene_.width, scene_.height);
}

void GlRenderer::RunImageEffects(const Camera& camera) {
    for (ImageEffect* effect : frameData_.effects) {
        if (effect->gameObject() != camera.gameObject()) continue;
        const RenderTargetHandle destination = GetTemporaryRT({scene_.width, scene_.height});
        effect->OnRenderImage(*this, cameraColorTarget(), destination);
        Blit(*Target(destination), scene_, nullptr);
        ReleaseTemporaryRT(destination);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
    glViewport(0, 0, scene_.width, scene_.height);
}

void GlRenderer::ComposeScene(RenderTarget& destination) {
    if (&destination == &scene_) return;
    // Both steps draw a screen-covering triangle through a short program: on a software rasteriser that
    // costs some 30 % less per pixel than a framebuffer blit, which goes through the driver's general
    // blitter.
    if (!antiAliasing_) {
        Blit(scene_, destination, nullptr);
        return;
    }
    // Smoothing costs the same for every pixel it writes, so it runs at the scene's size: into the
    // destination when the scene fills it, else into a scene-sized target that the plain upscale then
    // stretches.
    const bool scaled = scene_.width != destination.width || scene_.height != destination.height;
    const RenderTargetHandle smoothed = scaled ? GetTemporaryRT({scene_.width, scene_.height}) : RenderTargetHandle{};
    RenderTarget& smooth = scaled ? *Target(smoothed) : destination;
    glBindFramebuffer(GL_FRAMEBUFFER, smooth.fbo);
    glViewport(0, 0, smooth.width, smooth.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(antiAlias_.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene_.color);
    glUniform1i(antiAlias_[U::Source], 0);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
    if (!scaled) return;
    Blit(smooth, destination, nullptr);
    ReleaseTemporaryRT(smoothed);
}

void GlRenderer::DrawOverlay(const DrawList2D& list, RenderTarget& out) {
    if (list.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, out.fbo);
    glViewport(0, 0, out.width, out.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(overlayProgram_.id);
    glUniform2f(overlayProgram_[U::Screen], static_cast<float>(out.width), static_cast<float>(out.height));
    glUniform1i(overlayProgram_[U::Texture], 0);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(Vertex2D)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
    for (const DrawCommand2D& c : list.commands()) {
        if (c.indexCount == 0) continue;
        if (c.scissored) {
            if (c.scissor.z <= 0 || c.scissor.w <= 0) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(c.scissor.x, out.height - c.scissor.y - c.scissor.w, c.scissor.z, c.scissor.w);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        resources_->BindTexture(c.texture, 0, frame_);
        // On Mesa's software rasteriser a draw of a lone quad takes its rectangle path: glyphs and panels
        // drawn one by one cost less (some 5 M instructions of a race frame, 2 %) than as one triangle list.
        // They go as one call of many draws, which spares the driver's checks of each call.
        if (c.quads && softwareGl_ && !window_.isGles()) {
            quadCounts_.clear();
            quadOffsets_.clear();
            for (std::uint32_t i = 0; i < c.indexCount; i += 6) {
                quadCounts_.push_back(6);
                quadOffsets_.push_back(
                    reinterpret_cast<const void*>(static_cast<std::uintptr_t>(c.firstIndex + i) * 4));
            }
            glMultiDrawElements(GL_TRIANGLES, quadCounts_.data(), GL_UNSIGNED_INT, quadOffsets_.data(),
                                static_cast<GLsizei>(quadCounts_.size()));
            continue;
        }
        const std::uint32_t step = c.quads && softwareGl_ ? 6 : c.indexCount;
        for (std::uint32_t i = 0; i < c.indexCount; i += step)
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(std::min(step, c.indexCount - i)), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::uintptr_t>(c.firstIndex + i) * 4));
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

void GlRenderer::EndFrame(Engine& engine) {
    if (!drawing_) {
        overlay_.Clear();
        return;
    }
    if (!drewFrame_) {
        // Nothing rendered this frame (no Render call): still give the 2D layer a clean image.
        ResizeTargets();
        glBindFramebuffer(GL_FRAMEBUFFER, Output().fbo);
        glViewport(0, 0, Output().width, Output().height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    DrawOverlay(overlay_, Output());
    if (!window_.offscreen()) {
        // The frame went straight into the window: what a screenshot needs to draw it again is kept.
        std::swap(overlay_, lastOverlay_);
        lastFrameDrawn_ = drewFrame_;
        glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
        window_.Swap();
    } else {
        // Nothing paces an offscreen context: finishing here keeps each frame's drawing inside that
        // frame, so a run's frame times are what a window would see and the driver queues no backlog.
        glFinish();
    }
    overlay_.Clear();
    drewFrame_ = false;
    if (window_.closeRequested()) engine.RequestQuit();
}

bool GlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    if (!scene_.fbo) {
        Log::Error("Screenshot " + file.string() + ": nothing has been drawn yet");
        return false;
    }
    if (!window_.offscreen()) {
        // The window's image is gone with the swap: the last frame's scene and 2D layer, composed again
        // into the output, are the same picture.
        if (!output_.fbo) GlResources::CreateTarget(output_, presentSize_.x, presentSize_.y, false);
        if (lastFrameDrawn_) {
            ComposeScene(output_);
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, output_.fbo);
            glViewport(0, 0, output_.width, output_.height);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        DrawOverlay(lastOverlay_, output_);
    }
    const RenderTarget& out = window_.offscreen() ? Output() : output_;
    const int w = out.width, h = out.height;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, out.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run from the bottom; the file's from the top. The image is opaque whatever blending left.
    std::vector<std::uint8_t> rows(pixels.size());
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels.data() + static_cast<std::size_t>(h - 1 - y) * stride, stride, rows.data() + y * stride);
    for (std::size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
    std::string error;
    if (!WritePng(file, w, h, rows.data(), &error)) {
        Log::Error("Screenshot: " + error);
        return false;
    }
    return true;
}

}  // namespace engine
