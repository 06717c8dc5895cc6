#pragma once
// Base of the UI components that draw (images, texts, sliders) and that pointer events can land on.
// The UI system calls Paint once a frame with the object's laid-out rectangle; buttons and toggles
// tint the graphic on their own object to show their state.
#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/rect_transform.hpp"

namespace engine {

class UIPainter;

class Graphic : public Component {
public:
    // Designer fields
    glm::vec4 color{1.0f};
    bool raycastTarget = true;  // pointer events can land on it

    // Run-time state: a colour multiplier owned by the selectable on the same object (pressed look).
    glm::vec4 tint{1.0f};

    virtual void Paint(UIPainter& painter, const UIRect& rect, float scale) {}
    // Whether a point (canvas units) inside the laid-out rectangle hits the drawn shape.
    virtual bool Hit(const UIRect& rect, glm::vec2 point) const { return rect.Contains(point); }
    glm::vec4 drawColor() const { return color * tint; }
    void DeclareFields(FieldSet& f) override { f("color", color)("raycastTarget", raycastTarget); }
};

}  // namespace engine
