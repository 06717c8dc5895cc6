#pragma once
// Keeps the camera facing an object.
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class CameraLookAt : public engine::Component {
public:
    // Designer fields
    engine::GameObject* target = nullptr;

    void Update() override {
        if (target) transform().LookAt(target->transform.position());
    }
    void DeclareFields(engine::FieldSet& f) override { f("target", target); }
};

}  // namespace tricircuit
