#pragma once
// An environment card or the mode panel's continue control: chooses an environment and applies its
// lock state to the menu's level and track entries, or switches the panel when the environment in
// question is open. Locked environments show the "Coming Soon" notice and write nothing.
#include "frontend/panel_type.hpp"
#include "game/enums.hpp"
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/pointer_event.hpp"

namespace tricircuit {

class EventController : public engine::Component, public engine::PointerDownHandler {
public:
    // Designer fields
    ButtonType buttonType = ButtonType::SwitchPanel;  // SwitchPanel or EnvironmentSelection
    PanelType panelToSwitch = PanelType::None;
    CarType carToSwitch = CarType::None;  // not read
    Envir selectedEnvir = Envir::None;    // for a UI control, copied from the menu at each press

    // A UI pointer went down on the control.
    void OnPointerDown(engine::PointerEventData& event) override;
    void OnEventTrigger();
    static const char* GetEnvName(Envir env);
    const char* GetEnvName() const { return GetEnvName(selectedEnvir); }
    void DeclareFields(engine::FieldSet& f) override;

private:
    // Starts true: a panel switch works only once a press has found its environment open.
    bool islock = true;
};

}  // namespace tricircuit
