/*
 * Remembers whether a control is held and turns that, together with the interactable switch, into
 * a tint. Pointer events only change the flag; ApplyLook reads it later.
 */
#include "platform/ui/selectable.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/graphic.hpp"

namespace engine {

void Selectable::OnPointerDown(PointerEventData&) {
    if (interactable) pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

// A control disabled while held must not come back looking pressed.
void Selectable::OnDisable() { pressed_ = false; }

void Selectable::ApplyLook() {
    Graphic* g = targetGraphic ? targetGraphic : gameObject()->GetComponent<Graphic>();
    if (!g) return;
    // Disabled wins over pressed.
    g->tint = !interactable ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Selectable::DeclareFields(FieldSet& f) {
    f("interactable", interactable)("targetGraphic", targetGraphic)("normalColor", normalColor)(
        "pressedColor", pressedColor)("disabledColor", disabledColor)("pressedScale", pressedScale);
}

}  // namespace engine
