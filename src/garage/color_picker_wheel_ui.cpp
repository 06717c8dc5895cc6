/*
 * Turns pointer presses on a spectrum picture into a colour and, the other way round, finds the
 * spot on the picture for a given colour. OnPress converts the pointer to canvas units, then
 * MoveThumb confines it, stores its offset from the centre and samples the picture there into
 * value. ShowColor searches the texels instead and moves the thumb without touching value. Both
 * paths meet in thumbOffset and call Measure first, because the offset becomes a texture
 * coordinate only through the current size.
 */
#include "garage/color_picker_wheel_ui.hpp"

#include <algorithm>
#include <limits>

#include "garage/primary_pointer.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tricircuit {

void ColorPickerWheelUI::DeclareFields(engine::FieldSet& f) {
    f("circular", circular)("colorPalette", colorPalette)("thumb", thumb)("Offset", Offset);
    f.Operation("OnPress", &ColorPickerWheelUI::OnPress).Operation("OnDrag", &ColorPickerWheelUI::OnDrag);
    f.Operation("ResetTumb", &ColorPickerWheelUI::ResetTumb);
}

void ColorPickerWheelUI::Start() { Measure(); }

// Without a palette or a rectangle the previous measurements stay. Until the first success
// SpectrumXY is zero, which the other methods test for before dividing by it.
void ColorPickerWheelUI::Measure() {
    const auto* rect = colorPalette ? colorPalette->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    SpectrumXY = rect->rect().size();
    Min = rect->rect().min;
    Max = rect->rect().max;
}

void ColorPickerWheelUI::OnPress() {
    // The spectrum is laid out in canvas units; the pointer comes in screen pixels.
    const auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->ScaleFor(glm::vec2(engine::ScreenSize(engine()))) : 1.0f;
    // At a canvas scale of 2, pixel 600 becomes 300 canvas units. A scale of zero or less counts
    // as 1, so the division stays defined.
    MoveThumb(PrimaryPointer::Position() / (scale > 0.0f ? scale : 1.0f));
    WasClicked = true;
}

void ColorPickerWheelUI::OnDrag() { OnPress(); }

void ColorPickerWheelUI::ResetTumb() {
    thumbOffset = glm::vec2(0.0f);
    if (auto* rect = thumb ? thumb->gameObject()->GetComponent<engine::RectTransform>() : nullptr)
        rect->anchoredPosition = thumbOffset;
}

void ColorPickerWheelUI::MoveThumb(glm::vec2 pointer) {
    Measure();
    const glm::vec2 centre = (Min + Max) * 0.5f;
    glm::vec2 target = pointer;
    if (circular) {
        const float radius = std::min(SpectrumXY.x, SpectrumXY.y) * 0.5f;
        const glm::vec2 d = pointer - centre;
        // With a radius of zero or more, d has a length here and normalize is defined. On a 200 by
        // 100 spectrum the radius is 50, so a pointer 80 to the right of the centre lands at 50.
        if (glm::length(d) > radius) target = centre + glm::normalize(d) * radius;
    } else {
        target = {std::clamp(pointer.x, Min.x, Max.x + 1.0f), std::clamp(pointer.y, Min.y, Max.y)};
    }
    const glm::vec2 offset = target - centre;
    const glm::vec2 moved = offset - thumbOffset;
    // Compares squared lengths, so the threshold is a move of 1e-5 units; below it the thumb and
    // value stay as they are.
    if (glm::dot(moved, moved) <= 1e-10f) return;
    thumbOffset = offset;
    if (auto* rect = thumb ? thumb->gameObject()->GetComponent<engine::RectTransform>() : nullptr)
        rect->anchoredPosition = offset;
    // Unmeasured, ThumbColor answers plain white, which must not end up in value as a pick. The
    // picture's own alpha is dropped.
    if (SpectrumXY.x > 0.0f && SpectrumXY.y > 0.0f) value = glm::vec4(glm::vec3(ThumbColor()), 1.0f);
}

void ColorPickerWheelUI::ShowColor(glm::vec4 color) {
    Measure();
    const engine::Texture* t = colorPalette && colorPalette->sprite ? colorPalette->sprite.get() : nullptr;
    // The loops divide by width - 1 and height - 1, so a picture needs at least two texels each
    // way.
    if (!t || t->width <= 1 || t->height <= 1 || SpectrumXY.x <= 0.0f || SpectrumXY.y <= 0.0f) return;
    const glm::vec3 want(color);
    const auto off = [&want](glm::vec3 c) {
        const glm::vec3 d = c - want;
        return glm::dot(d, d);
    };
    // A squared distance, so about 0.03 in colour space. It spares the full scan and keeps the
    // thumb from jumping to another spot of the same colour.
    if (off(glm::vec3(ThumbColor())) < 1e-3f) return;
    // The nearest texel; on a disc only those inside its circle.
    const float radius = std::min(SpectrumXY.x, SpectrumXY.y) * 0.5f;
    float best = std::numeric_limits<float>::max();
    glm::vec2 bestOffset = thumbOffset;
    const std::vector<std::uint8_t>& texels = t->Texels();
    for (int py = 0; py < t->height; ++py)
        for (int px = 0; px < t->width; ++px) {
            const glm::vec2 uv{static_cast<float>(px) / (t->width - 1),
                               1.0f - static_cast<float>(py) / (t->height - 1)};
            // The inverse of the mapping in ThumbColor: u = 1 on a spectrum 200 wide gives an
            // offset of +100.
            const glm::vec2 offset = (uv - 0.5f) * SpectrumXY;
            if (circular && glm::length(offset) > radius) continue;
            // Four bytes per texel, rows one after another; the cast makes the product a size_t
            // before it can overflow an int.
            const std::size_t i = (static_cast<std::size_t>(py) * t->width + px) * 4;
            const float d = off(glm::vec3(texels[i], texels[i + 1], texels[i + 2]) / 255.0f);
            // Strictly less, so among equal texels the first one wins, scanning from the top row
            // and from the left.
            if (d < best) {
                best = d;
                bestOffset = offset;
            }
        }
    thumbOffset = bestOffset;
    if (auto* rect = thumb ? thumb->gameObject()->GetComponent<engine::RectTransform>() : nullptr)
        rect->anchoredPosition = thumbOffset;
}

glm::vec4 ColorPickerWheelUI::ThumbColor() const {
    return SpectrumXY.x > 0.0f && SpectrumXY.y > 0.0f ? Sample(thumbOffset / SpectrumXY + 0.5f) : glm::vec4(1.0f);
}

// Bilinear sample; screen v grows upwards, texture rows from the top.
glm::vec4 ColorPickerWheelUI::Sample(glm::vec2 uv) const {
    const engine::Texture* t = colorPalette && colorPalette->sprite ? colorPalette->sprite.get() : nullptr;
    if (!t || t->width <= 0 || t->height <= 0) return glm::vec4(1.0f);
    const float x = std::clamp(uv.x, 0.0f, 1.0f) * (t->width - 1);
    const float y = (1.0f - std::clamp(uv.y, 0.0f, 1.0f)) * (t->height - 1);
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    // On the last column or row the neighbour is the texel itself, so nothing is read past the
    // end. With width 5 and u = 0.6, x is 2.4: columns 2 and 3 are mixed with fx = 0.4.
    const int x1 = std::min(x0 + 1, t->width - 1), y1 = std::min(y0 + 1, t->height - 1);
    const std::vector<std::uint8_t>& texels = t->Texels();
    auto texel = [t, &texels](int px, int py) {
        const std::size_t i = (static_cast<std::size_t>(py) * t->width + px) * 4;
        return glm::vec4(texels[i], texels[i + 1], texels[i + 2], texels[i + 3]) / 255.0f;
    };
    const float fx = x - x0, fy = y - y0;
    return glm::mix(glm::mix(texel(x0, y0), texel(x1, y0), fx), glm::mix(texel(x0, y1), texel(x1, y1), fx), fy);
}

}  // namespace tricircuit
