#pragma once
// Keeps at most one of its toggles on. With allowSwitchOff false one always stays on: pressing the
// toggle that is on changes nothing.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    // Designer fields
    bool allowSwitchOff = false;

    // Switches every other toggle of the group off (their listeners hear it).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Every toggle off, whatever allowSwitchOff says.
    void SetAllTogglesOff(bool sendCallback = true);
    // Makes the group's state valid: one toggle on when switching off is not allowed, never two.
    void EnsureValidState();
    const std::vector<Toggle*>& toggles() const { return toggles_; }

    void Start() override { EnsureValidState(); }
    void DeclareFields(FieldSet& f) override;

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);

    // Run-time state: the enabled toggles that name this group, in the order they were enabled
    std::vector<Toggle*> toggles_;
};

}  // namespace engine
