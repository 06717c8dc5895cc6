#pragma once
// A set of action maps built from JSON text:
//   {"name": "...", "maps": [{"name", "id", "actions": [{"name", "type": "Value|Button|PassThrough", "id",
//    "expectedControlType", "processors", "interactions"}], "bindings": [{"name", "id", "path",
//    "interactions", "processors", "groups", "action", "isComposite", "isPartOfComposite"}]}],
//    "controlSchemes": [{"name", "bindingGroup", "devices": [{"devicePath", "isOptional"}]}]}
// Bad text is logged with its source, line and column; what can be read is kept.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_action_map.hpp"

namespace engine {

struct InputControlScheme {
    std::string name;
    std::string bindingGroup;
    std::vector<std::string> devices;  // device paths such as "<Keyboard>"
};

class InputActionAsset {
public:
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view text, std::string_view source);
    InputActionAsset() = default;
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;
    ~InputActionAsset();

    std::string name;

    const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
    InputActionMap& AddActionMap(std::string mapName, std::string id = {});
    // Lookups by name (ignoring case) or identifier; actions also as "map/action". With throwIfNotFound
    // a missing one throws std::invalid_argument naming it, otherwise the answer is nullptr.
    InputActionMap* FindActionMap(const std::string& nameOrId, bool throwIfNotFound = false) const;
    InputAction* FindAction(const std::string& nameOrId, bool throwIfNotFound = false) const;
    bool Contains(const InputAction* action) const;
    // Every action of every map, in order.
    std::vector<InputAction*> actions() const;
    // Every binding row of every map, in order.
    std::vector<InputBinding> bindings() const;
    // The first binding that the mask matches: its index among its action's bindings, and the action;
    // -1 and nullptr when none does.
    int FindBinding(const InputBinding& mask, InputAction*& action) const;

    const std::optional<InputBinding>& bindingMask() const { return filter_.mask; }
    void SetBindingMask(std::optional<InputBinding> mask);
    const std::optional<std::vector<InputDevice>>& devices() const { return filter_.devices; }
    void SetDevices(std::optional<std::vector<InputDevice>> devices);
    const std::vector<InputControlScheme>& controlSchemes() const { return controlSchemes_; }

    void Enable();
    void Disable();
    bool enabled() const;

private:
    void ApplyFilter();

    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<InputControlScheme> controlSchemes_;
    BindingFilter filter_;
};

}  // namespace engine
