#pragma once
// Hands the garage the colour a picker widget picked, as a colour button would: the ColorProperty on this
// object gets a fresh colour setting (never the one the garage already holds, which may be the car's
// applied paint) and the garage previews it on the car. Paint keeps the finish the car shows and the
// finish buttons keep the colour the car shows, so colour and finish are chosen independently. Palette
// swatches are buttons with their own ColorProperty whose colour goes the same way.
#include "garage/color_picker_wheel_ui.hpp"
#include "garage/color_property.hpp"
#include "platform/core/component.hpp"

namespace tricircuit {

class PickedColorProperty : public engine::Component {
public:
    // Designer fields
    ColorPickerWheelUI* picker = nullptr;

    // Bound to the spectrum's press and drag: the picked colour, once something was picked.
    void PickPaint();
    void PickDecalColor();
    // Bound to the finish buttons: that finish in the colour the car shows.
    void SetFinish(int colorType);
    // Bound to palette swatches: the swatch's colour.
    void PaintFrom(engine::GameObject* swatch);
    void DecalColorFrom(engine::GameObject* swatch);

    void Start() override;
    void DeclareFields(engine::FieldSet& f) override;

private:
    bool Picked() const { return picker && picker->value.a >= 1.0f; }
    static bool SwatchColor(engine::GameObject* swatch, glm::vec4& color);
    void Paint(ColorType finish, glm::vec4 color);
    void DecalColor(glm::vec4 color);

    ColorProperty* property_ = nullptr;
};

}  // namespace tricircuit
