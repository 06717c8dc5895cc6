#pragma once
// A pass of the render pipeline: at its point in the frame it runs the camera's image through a material
// into a temporary target and copies the result back.
#include "platform/core/fields.hpp"
#include "platform/render/render_pipeline.hpp"

namespace tricircuit {

struct CustomRenderPassSettings {
    engine::RenderPassEvent renderPassEvent = engine::RenderPassEvent::AfterRenderingTransparents;
    engine::MaterialPtr material;

    void DeclareFields(engine::FieldSet& f) { f("renderPassEvent", renderPassEvent)("material", material); }
};

class CustomRenderPass : public engine::RenderPass {
public:
    // Designer fields
    CustomRenderPassSettings settings;

    // Run-time state
    engine::RenderTargetHandle source;       // the camera's colour target
    engine::RenderTargetHandle destination;  // a temporary target like it

    void Awake() override { renderPassEvent = settings.renderPassEvent; }
    void OnCameraSetup(engine::RenderContext& context) override {
        source = context.cameraColorTarget();
        destination = context.GetTemporaryRT(context.cameraTargetDescriptor());
    }
    void Execute(engine::RenderContext& context) override {
        engine::CommandBuffer commands;
        commands.Blit(source, destination, settings.material.get(), 0);
        commands.Blit(destination, source);
        context.ExecuteCommandBuffer(commands);
    }
    void OnCameraCleanup(engine::RenderContext& context) override {
        context.ReleaseTemporaryRT(destination);
        destination = {};
    }
    void DeclareFields(engine::FieldSet& f) override { f("settings", settings); }
};

}  // namespace tricircuit
