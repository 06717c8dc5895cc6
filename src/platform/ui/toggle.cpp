/*
 * Implements both the toggle and the group that keeps its toggles exclusive. Toggles register
 * while enabled, and a change runs through Toggle::Set, which asks the group to switch the others
 * off before announcing itself. The group writes the other toggles' state directly instead of
 * calling Set, so one change does not set off the group rules again.
 */
#include "platform/ui/toggle.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/ui/toggle_group.hpp"

namespace engine {

void Toggle::Set(bool on, bool sendCallback) {
    if (on == isOn) return;
    isOn = on;
    const bool grouped = group && group->isActiveAndEnabled() && isActiveAndEnabled();
    // isOn is already updated, so AnyTogglesOn sees the new state. Switching off the only active
    // toggle finds none on, restores it and returns without an event; switching on another first
    // turns the old one off, then reports itself.
    if (grouped && (isOn || (!group->AnyTogglesOn() && !group->allowSwitchOff))) {
        // The last toggle of a group that must keep one on stays on.
        isOn = true;
        group->NotifyToggleOn(this, sendCallback);
        if (!on) return;
    }
    ShowGraphic();
    if (sendCallback) onValueChanged.Invoke(*this, Json(isOn), isOn);
}

void Toggle::Press() {
    if (!interactable || !isActiveAndEnabled()) return;
    SetIsOn(!isOn);
}

void Toggle::ShowGraphic() {
    // Hiding its own object would deactivate the toggle along with the mark.
    if (graphic && graphic != gameObject()) graphic->SetActive(isOn);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    // Leaves the old group before the pointer is replaced; a disabled toggle is not registered and
    // joins in OnEnable.
    if (group && isActiveAndEnabled()) group->Unregister(this);
    group = newGroup;
    if (group && isActiveAndEnabled()) {
        group->Register(this);
        if (isOn) group->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    if (group) {
        group->Register(this);
        if (isOn) group->NotifyToggleOn(this);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (group) group->Unregister(this);
}

void Toggle::DeclareFields(FieldSet& f) {
    Selectable::DeclareFields(f);
    f("isOn", isOn)("group", group)("graphic", graphic)("onValueChanged", onValueChanged.bindings);
    f.Operation("Press", &Toggle::Press);
}

void ToggleGroup::Register(Toggle* t) {
    // SetGroup and OnEnable can both register the same toggle, so duplicates are ignored.
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) { std::erase(toggles_, t); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Iterates over a copy because a listener may enable, disable or regroup toggles and so change
    // the list.
    const auto copy = toggles_;
    for (Toggle* t : copy)
        if (t != toggle && t->isOn) {
            t->isOn = false;
            t->ShowGraphic();
            if (sendCallback) t->onValueChanged.Invoke(*t, Json(false), false);
        }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn; });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : toggles_)
        if (t->isOn) on.push_back(t);
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = allowSwitchOff;
    // Lifted for the loop, otherwise Set would turn the last toggle back on; the designer's
    // setting is restored afterwards.
    allowSwitchOff = true;
    const auto copy = toggles_;
    for (Toggle* t : copy) t->Set(false, sendCallback);
    allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    auto on = ActiveToggles();
    if (!allowSwitchOff && on.empty() && !toggles_.empty()) {
        // The earliest enabled toggle is chosen and switched on without raising its own event.
        toggles_.front()->isOn = true;
        toggles_.front()->ShowGraphic();
        NotifyToggleOn(toggles_.front());
    } else if (on.size() > 1) {
        NotifyToggleOn(on.front());
    }
}

void ToggleGroup::DeclareFields(FieldSet& f) { f("allowSwitchOff", allowSwitchOff); }

}  // namespace engine
