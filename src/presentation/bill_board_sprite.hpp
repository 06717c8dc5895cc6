#pragma once
// Keeps a flat picture turned toward a camera: its front (the side away from +Z) faces the camera.
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class BillBoardSprite : public engine::Component {
public:
    // Designer fields
    engine::GameObject* cameraToLookAt = nullptr;

    void Update() override {
        if (!cameraToLookAt) return;
        transform().LookAt(cameraToLookAt->transform.position());
        transform().Rotate({0.0f, 180.0f, 0.0f});
    }
    void DeclareFields(engine::FieldSet& f) override { f("cameraToLookAt", cameraToLookAt); }
};

}  // namespace tricircuit
