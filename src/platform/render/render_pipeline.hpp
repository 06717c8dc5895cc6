#pragma once
// Hooks into the frame for full-screen work on a camera's image:
//  - ImageEffect, on a camera's object: after that camera has drawn, its image goes from `source` to
//    `destination` through OnRenderImage (usually one Blit through an effect material). Several effects
//    on one camera run in component order, each taking the previous one's result.
//  - RenderPass, anywhere in the scene: runs at its renderPassEvent in the drawing camera's frame, with
//    set-up and clean-up moments for temporary targets.
// Both talk to the renderer through a RenderContext, which only the GL renderer provides.
#include <vector>

#include "platform/render/material.hpp"
#include "platform/render/render_frame.hpp"

namespace engine {

struct RenderTargetDescriptor {
    int width = 0;  // pixels
    int height = 0;
};

struct RenderTargetHandle {
    int id = -1;
    bool valid() const { return id >= 0; }
    friend bool operator==(RenderTargetHandle, RenderTargetHandle) = default;
};

// Recorded drawing work, run by RenderContext::ExecuteCommandBuffer.
class CommandBuffer {
public:
    struct BlitCommand {
        RenderTargetHandle source;
        RenderTargetHandle destination;
        const Material* material;  // null: a plain copy
        int pass;
    };
    // Copies source into destination, through the material's shader when there is one.
    void Blit(RenderTargetHandle source, RenderTargetHandle destination, const Material* material = nullptr,
              int pass = 0) {
        blits_.push_back({source, destination, material, pass});
    }
    void Clear() { blits_.clear(); }
    const std::vector<BlitCommand>& blits() const { return blits_; }

private:
    std::vector<BlitCommand> blits_;
};

class RenderContext {
public:
    virtual ~RenderContext() = default;
    virtual RenderTargetHandle cameraColorTarget() const = 0;
    virtual RenderTargetDescriptor cameraTargetDescriptor() const = 0;
    virtual RenderTargetHandle GetTemporaryRT(const RenderTargetDescriptor& descriptor) = 0;
    virtual void ReleaseTemporaryRT(RenderTargetHandle target) = 0;
    virtual void ExecuteCommandBuffer(const CommandBuffer& commands) = 0;
    void Blit(RenderTargetHandle source, RenderTargetHandle destination, const Material* material = nullptr) {
        CommandBuffer c;
        c.Blit(source, destination, material);
        ExecuteCommandBuffer(c);
    }
};

class ImageEffect : public RenderComponent {
public:
    virtual void OnRenderImage(RenderContext& context, RenderTargetHandle source, RenderTargetHandle destination) = 0;
    void Gather(RenderFrame& frame) override { frame.effects.push_back(this); }
};

enum class RenderPassEvent {
    AfterRenderingOpaques = 0,
    AfterRenderingSkybox = 1,
    AfterRenderingTransparents = 2,
    BeforeRenderingPostProcessing = 3,
    AfterRenderingPostProcessing = 4,
};

class RenderPass : public RenderComponent {
public:
    RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingTransparents;

    virtual void OnCameraSetup(RenderContext& context) {}
    virtual void Execute(RenderContext& context) = 0;
    virtual void OnCameraCleanup(RenderContext& context) {}
    void Gather(RenderFrame& frame) override { frame.passes.push_back(this); }
};

}  // namespace engine
