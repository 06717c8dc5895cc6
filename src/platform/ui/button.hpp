#pragma once
// A UI button: pressed look, click listeners added by code and designer-bound calls (see ui_event.hpp).
// A click is a release over the button that took the press, or Click() from code and scripted runs.
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_event.hpp"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    // Designer fields (and the inherited ones)
    UIEvent<> onClick;

    // Runs the click when the button is interactable and its object active.
    void Click();
    void OnPointerClick(PointerEventData& event) override { Click(); }
    void DeclareFields(FieldSet& f) override;
};

}  // namespace engine
