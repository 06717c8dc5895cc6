#pragma once
// A colour picker widget: a spectrum picture and a thumb the player presses or drags over it. The thumb
// stays on the rectangle (one unit of slack on the right) or, for a circular spectrum, inside the circle
// inscribed in it; the picked colour is the picture's colour under the thumb. The thumb is a child of
// the spectrum anchored at its centre.
#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/image.hpp"

namespace tricircuit {

class ColorPickerWheelUI : public engine::Component {
public:
    // Designer fields
    bool circular = false;
    engine::Image* colorPalette = nullptr;  // the spectrum picture
    engine::Image* thumb = nullptr;
    float Offset = 0.0f;  // not used

    // Run-time state
    glm::vec4 value{0.0f};  // alpha 1 once something was picked
    bool WasClicked = false;
    glm::vec2 SpectrumXY{0.0f};
    glm::vec2 Min{0.0f}, Max{0.0f};
    glm::vec2 thumbOffset{0.0f};  // the thumb's offset from the spectrum's centre

    // Bound to the spectrum's pointer down and drag events.
    void OnPress();
    void OnDrag();
    void ResetTumb();
    // Moves the thumb toward a pointer position (screen units, as the spectrum's rectangle).
    void MoveThumb(glm::vec2 pointer);
    // Puts the thumb on the spectrum's colour nearest to `color` (what the edited object shows now),
    // without picking it: `value` and `WasClicked` stay. A thumb already on that colour stays put.
    void ShowColor(glm::vec4 color);
    // The spectrum's colour under the thumb.
    glm::vec4 ThumbColor() const;

    void Start() override;
    void DeclareFields(engine::FieldSet& f) override;

private:
    void Measure();
    glm::vec4 Sample(glm::vec2 uv) const;
};

}  // namespace tricircuit
