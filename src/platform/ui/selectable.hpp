#pragma once
// Base of the pressable UI controls (buttons, toggles): the interactable switch and the colour the
// control's graphic takes when normal, pressed or disabled. The UI system applies the look before it
// draws, so controls need no per-frame work of their own.
#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/pointer_event.hpp"

namespace engine {

class Graphic;

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    // Designer fields
    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // none: the graphic on the same object
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.95f;  // the control shrinks a little while held

    bool pressed() const { return pressed_; }
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnDisable() override;
    // Tints the target graphic for the current state; the scale is applied by the layout.
    void ApplyLook();
    float lookScale() const { return pressed_ && interactable ? pressedScale : 1.0f; }
    void DeclareFields(FieldSet& f) override;

protected:
    // Run-time state
    bool pressed_ = false;
};

}  // namespace engine
