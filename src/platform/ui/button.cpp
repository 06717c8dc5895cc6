/*
 * Runs a button's click listeners with an empty payload, provided it is interactable, enabled and
 * active in the hierarchy.
 */
#include "platform/ui/button.hpp"

#include "platform/core/game_object.hpp"

namespace engine {

void Button::Click() {
    if (!interactable || !gameObject()->activeInHierarchy() || !enabled()) return;
    onClick.Invoke(*this, Json());
}

void Button::DeclareFields(FieldSet& f) {
    Selectable::DeclareFields(f);
    f("onClick", onClick.bindings);
    f.Operation("Click", &Button::Click);
}

}  // namespace engine
