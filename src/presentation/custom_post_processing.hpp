#pragma once
// A full-screen effect on a camera: after the camera has drawn, its image is copied to the output through
// `material` (an "Effect/..." material: colour grading, tint).
#include "platform/core/fields.hpp"
#include "platform/render/render_pipeline.hpp"

namespace tricircuit {

class CustomPostProcessing : public engine::ImageEffect {
public:
    // Designer fields
    engine::MaterialPtr material;

    void OnRenderImage(engine::RenderContext& context, engine::RenderTargetHandle source,
                       engine::RenderTargetHandle destination) override {
        context.Blit(source, destination, material.get());
    }
    void DeclareFields(engine::FieldSet& f) override { f("material", material); }
};

}  // namespace tricircuit
