#pragma once
// Sits on an item toggle of the driver-customisation panel: when a finger goes down on the toggle, the
// driver-customisation manager hears that this toggle is the current one, before the toggle flips.
#include "platform/core/component.hpp"
#include "platform/ui/pointer_event.hpp"

namespace tricircuit {

class OverridePointerHandler : public engine::Component, public engine::PointerDownHandler {
public:
    void OnPointerDown(engine::PointerEventData& event) override;
};

}  // namespace tricircuit
