#pragma once
// Paints its object with the colour a picker widget picked: every frame, once something was picked. An
// object given a scene palette (ObjectPalette) instead keeps its colour: the palette only samples.
#include "garage/color_picker_wheel_ui.hpp"
#include "garage/object_palette.hpp"
#include "platform/core/component.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace tricircuit {

class ChangeColor : public engine::Component {
public:
    // Designer fields
    engine::GameObject* ColorPicker = nullptr;  // the object that carries the picker
    int MaterialIndex = 0;                      // not used
    ObjectPalette* ObjectPaletteToUse = nullptr;

    void Start() override;
    void Update() override;
    void DeclareFields(engine::FieldSet& f) override {
        f("ColorPicker", ColorPicker)("MaterialIndex", MaterialIndex)("ObjectPaletteToUse", ObjectPaletteToUse);
    }

private:
    ColorPickerWheelUI* picker_ = nullptr;
    engine::MeshRenderer* renderer_ = nullptr;
};

}  // namespace tricircuit
