#pragma once
// Where a UI object sits inside its parent's rectangle: anchors (fractions of the parent), a pivot
// (fraction of its own size), the pivot's offset from the anchors and the size beyond the anchors.
// Canvas units, y up. The UI system writes the resulting rectangle once a frame and before every
// pointer event; an object without one fills its parent.
#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace engine {

struct UIRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    UIRect Intersect(const UIRect& o) const;
};

class RectTransform : public Component {
public:
    // Designer fields
    glm::vec2 anchorMin{0.5f};  // 0..1 of the parent rectangle
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};             // 0..1 of this rectangle
    glm::vec2 anchoredPosition{0.0f};  // canvas units from the anchor reference point to the pivot
    glm::vec2 sizeDelta{100.0f};       // canvas units added to the anchors' span

    // The rectangle inside a parent rectangle (before the object's scale).
    UIRect Place(const UIRect& parent) const;
    // The rectangle of the last layout, in canvas units of its canvas.
    const UIRect& rect() const;
    void DeclareFields(FieldSet& f) override;

private:
    friend class UISystem;
    // Run-time state
    UIRect rect_;
};

}  // namespace engine
