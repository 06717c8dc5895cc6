/*
 * Forwards presses, drag steps and releases to the designer-bound calls, dropping those that
 * arrive while the component is disabled or its object inactive.
 */
#include "platform/ui/event_trigger.hpp"

#include "platform/core/game_object.hpp"

namespace engine {

namespace {
bool Live(const Component& c) { return c.enabled() && c.gameObject()->activeInHierarchy(); }
}  // namespace

void EventTrigger::OnPointerDown(PointerEventData&) {
    if (Live(*this)) onPointerDown.Invoke(*this, Json());
}

void EventTrigger::OnPointerUp(PointerEventData&) {
    // A press can go without its release here, if the object is deactivated in between.
    if (Live(*this)) onPointerUp.Invoke(*this, Json());
}

void EventTrigger::OnDrag(PointerEventData&) {
    if (Live(*this)) onDrag.Invoke(*this, Json());
}

void EventTrigger::DeclareFields(FieldSet& f) {
    f("onPointerDown", onPointerDown.bindings)("onDrag", onDrag.bindings)("onPointerUp", onPointerUp.bindings);
}

}  // namespace engine
