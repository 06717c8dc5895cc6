#pragma once
// A UI slider: a value between a minimum and a maximum, drawn as a rounded bar filled from the left
// with an optional handle. When interactable the player drags it; code and tweens set the value.
#include <algorithm>

#include "platform/ui/graphic.hpp"
#include "platform/ui/pointer_event.hpp"
#include "platform/ui/ui_event.hpp"

namespace engine {

class Slider : public Graphic, public PointerDownHandler, public DragHandler {
public:
    Slider() { color = {0.1f, 0.1f, 0.12f, 0.7f}; }

    // Designer fields (color is the bar's background)
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    bool interactable = false;  // progress bars only show a value
    glm::vec4 fillColor{0.98f, 0.76f, 0.18f, 1.0f};
    bool showHandle = false;
    glm::vec4 handleColor{1.0f};
    float cornerRadius = 10.0f;  // canvas units
    UIEvent<float> onValueChanged;

    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const { return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f; }

    void Paint(UIPainter& painter, const UIRect& rect, float scale) override;
    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void DeclareFields(FieldSet& f) override;

private:
    void Set(float v, bool sendCallback);
    void SetFromPointer(const PointerEventData& event);
    // Run-time state: the rectangle of the last paint, canvas units
    UIRect lastRect_;
};

}  // namespace engine
