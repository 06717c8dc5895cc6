#pragma once
// A named set of actions and their bindings, enabled and disabled together. Built by InputActionAsset
// from JSON, or by code.
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input_action.hpp"

namespace engine {

class InputActionAsset;

class InputActionMap {
public:
    InputActionMap(std::string name, std::string id = {});
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    InputActionAsset* asset() const { return asset_; }

    InputAction& AddAction(std::string name, InputActionType type, std::string id = {});
    // Appends a binding row; rows take effect when the map is finished (Finish) or, after that, at once.
    void AddBinding(InputBinding row);
    void Finish();

    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
    const std::vector<InputBinding>& bindings() const { return bindings_; }
    // By name (ignoring case) or identifier. With throwIfNotFound, a missing action throws
    // std::invalid_argument naming it; otherwise the answer is nullptr.
    InputAction* FindAction(const std::string& nameOrId, bool throwIfNotFound = false) const;

    void Enable();
    void Disable();
    // True while any of its actions is enabled.
    bool enabled() const;

    void SetAsset(InputActionAsset* asset) { asset_ = asset; }
    void SetFilter(const BindingFilter* filter);

private:
    void Distribute();

    std::string name_;
    std::string id_;
    InputActionAsset* asset_ = nullptr;
    std::vector<std::unique_ptr<InputAction>> actions_;
    std::vector<InputBinding> bindings_;
    bool finished_ = false;
};

}  // namespace engine
