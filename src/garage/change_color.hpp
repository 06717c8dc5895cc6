#pragma once
// Paints its object with the colour a picker widget picked: every frame, once something was picked.
#include "garage/color_picker_wheel_ui.hpp"
#include "platform/core/component.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace tricircuit {

class ChangeColor : public engine::Component {
public:
    // Designer fields
    engine::GameObject* ColorPicker = nullptr;  // the object that carries the picker
    int MaterialIndex = 0;                      // not used

    void Start() override;
    void Update() override;
    void DeclareFields(engine::FieldSet& f) override { f("ColorPicker", ColorPicker)("MaterialIndex", MaterialIndex); }

private:
    ColorPickerWheelUI* picker_ = nullptr;
    engine::MeshRenderer* renderer_ = nullptr;
};

}  // namespace tricircuit
