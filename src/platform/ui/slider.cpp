/*
 * Maps a number to a bar and a pointer position back to a number. Pointer presses and drags go
 * through SetFromPointer into Set, which limits the value and raises the event; Paint only reads
 * the result. Both directions measure along the rectangle's x axis from its left edge.
 */
#include "platform/ui/slider.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_painter.hpp"

namespace engine {

void Slider::Set(float v, bool sendCallback) {
    // std::clamp needs its bounds in order, so they are sorted in case minValue exceeds maxValue.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    // Compared after rounding, so dragging within one whole step raises no event.
    if (v == value) return;
    value = v;
    if (sendCallback) onValueChanged.Invoke(*this, Json(value), value);
}

void Slider::Paint(UIPainter& painter, const UIRect& rect, float scale) {
    lastRect_ = rect;
    const float radius = std::min(cornerRadius * scale, rect.size().y * 0.5f);
    if (drawColor().a > 0.0f) painter.RoundedRect(rect, radius, drawColor());
    // Clamped again because value is a public field that can be written without passing through
    // Set.
    const float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
    if (t > 0.0f) {
        // The fill keeps at least the width of its rounded ends so a small value still reads as a bar.
        UIRect fill = rect;
        // With a width of 200, radius 10 and t 0.05 the fill would be 10 wide and is widened to
        // 20. The inner minimum keeps it inside a bar narrower than its two rounded ends.
        fill.max.x = rect.min.x + std::max(rect.size().x * t, std::min(2.0f * radius, rect.size().x));
        painter.RoundedRect(fill, radius, fillColor * tint);
    }
    if (showHandle) {
        const float h = rect.size().y * 1.6f;
        const glm::vec2 c{rect.min.x + rect.size().x * t, rect.center().y};
        painter.Ellipse({c - h * 0.5f, c + h * 0.5f}, handleColor * tint);
    }
}

void Slider::SetFromPointer(const PointerEventData& event) {
    const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    const UIRect& r = rt ? rt->rect() : lastRect_;
    const float width = r.size().x;
    if (width <= 0.0f || event.canvasScale <= 0.0f) return;
    // Pointer positions are divided by the canvas scale to match the rectangle's units. On a bar
    // from 100 to 300 with a range of 0 to 10, x = 150 gives 2.5.
    const float x = event.position.x / event.canvasScale;
    SetValue(minValue + (maxValue - minValue) * std::clamp((x - r.min.x) / width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& event) {
    if (interactable) SetFromPointer(event);
}

void Slider::OnDrag(PointerEventData& event) {
    if (interactable) SetFromPointer(event);
}

void Slider::DeclareFields(FieldSet& f) {
    Graphic::DeclareFields(f);
    f("minValue", minValue)("maxValue", maxValue)("value", value)("wholeNumbers", wholeNumbers)(
        "interactable", interactable)("fillColor", fillColor)("showHandle", showHandle)("handleColor", handleColor)(
        "cornerRadius", cornerRadius)("onValueChanged", onValueChanged.bindings);
}

}  // namespace engine
