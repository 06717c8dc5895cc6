#pragma once
// Scrolls the texture of one of its renderer's materials with game time (conveyor arrows, water,
// flowing lava). The renderer gets its own material copies, so only this object scrolls.
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace tricircuit {

class UVscroll : public engine::Component {
public:
    // Designer fields
    int materialId = 0;         // index into the renderer's materials
    float scrollSpeedX = 0.5f;  // texture repeats per second
    float scrollSpeedY = 0.5f;

    void Start() override { rend = gameObject()->GetComponent<engine::MeshRenderer>(); }
    void Update() override;
    void DeclareFields(engine::FieldSet& f) override {
        f("materialId", materialId)("scrollSpeedX", scrollSpeedX)("scrollSpeedY", scrollSpeedY);
    }

private:
    engine::MeshRenderer* rend = nullptr;
};

}  // namespace tricircuit
