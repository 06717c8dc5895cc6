/*
 * Publishes the four event lists for designers to fill, and offers two helpers for bound calls or
 * code.
 */
#include "services/on_event.hpp"

#include "platform/ui/pointer_event.hpp"

namespace tricircuit {

void OnEvent::DeclareFields(engine::FieldSet& f) {
    f("onStart", onStart.bindings)("onEnable", onEnable.bindings)("onDisable", onDisable.bindings);
    f("onDestroy", onDestroy.bindings);
    f.Operation("OnButtonDeactive", &OnEvent::OnButtonDeactive);
}

void OnEvent::OnButtonDeactive() {
    engine::PointerEventData event;
    // Each component that implements PointerUpHandler gets the same default-built event, so
    // handlers see no real pointer position.
    for (const auto& c : gameObject()->components())
        if (auto* handler = dynamic_cast<engine::PointerUpHandler*>(c.get())) handler->OnPointerUp(event);
}

void OnEvent::CopyTransform(engine::GameObject* reference) {
    if (!reference) return;
    transform().SetPosition(reference->transform.position());
    transform().SetEulerAngles(reference->transform.eulerAngles());
    // Scale is copied relative to the parent, so under differently scaled parents the two objects
    // end up different sizes.
    transform().localScale = reference->transform.localScale;
}

}  // namespace tricircuit
