#pragma once
// An on/off UI control: pressing flips it, a group keeps one of several on. Its check mark object is
// shown while it is on; listeners and designer calls hear every change with the new state.
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_event.hpp"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
public:
    // Designer fields (and the inherited ones)
    bool isOn = true;
    ToggleGroup* group = nullptr;
    GameObject* graphic = nullptr;  // shown while on
    UIEvent<bool> onValueChanged;

    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    void SetGroup(ToggleGroup* newGroup);
    // What a press does: flips the toggle when it is interactable.
    void Press();
    void OnPointerClick(PointerEventData& event) override { Press(); }

    void OnEnable() override;
    void OnDisable() override;
    void DeclareFields(FieldSet& f) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool sendCallback);
    void ShowGraphic();
};

}  // namespace engine
