#pragma once
// A flat picture: a quad of `size` in the object's XY plane, seen from both sides, unlit and alpha
// blended. With `billboard` it always faces the camera (trees far away, markers, sun flares); without,
// it keeps its object's rotation (components that turn it themselves).
#include <glm/glm.hpp>

#include "platform/render/material.hpp"
#include "platform/render/render_frame.hpp"

namespace engine {

class SpriteRenderer : public RenderComponent {
public:
    // Designer fields
    TexturePtr sprite;
    glm::vec4 color{1.0f};
    glm::vec2 size{1.0f};  // m
    bool billboard = false;

    void Awake() override;
    void Gather(RenderFrame& frame) override;
    void DeclareFields(FieldSet& f) override {
        f("sprite", sprite)("color", color)("size", size)("billboard", billboard);
    }

private:
    MeshPtr quad_;
    MaterialPtr material_;
};

}  // namespace engine
