#pragma once
// Designer-bound calls on the pointer events of a UI object: a press, each drag step and the release
// (see ui_event.hpp for how the calls are written). Used where a control reacts to the pointer itself
// rather than to a click, such as a showroom turned by dragging or a colour spectrum.
#include "platform/ui/pointer_event.hpp"
#include "platform/ui/ui_event.hpp"

namespace engine {

class EventTrigger : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
public:
    // Designer fields
    UIEvent<> onPointerDown;
    UIEvent<> onDrag;
    UIEvent<> onPointerUp;

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void DeclareFields(FieldSet& f) override;
};

}  // namespace engine
