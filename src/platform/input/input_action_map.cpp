/*
 * Stores actions and binding rows separately and works out which rows belong to which action. Rows
 * are collected until the map is finished; from then on each added row triggers a fresh
 * distribution. Enabling, disabling and filtering go straight to the actions, which hold the
 * state.
 */
#include "platform/input/input_action_map.hpp"

#include <stdexcept>

#include "platform/input/name_and_parameters.hpp"

namespace engine {

InputActionMap::InputActionMap(std::string name, std::string id) : name_(std::move(name)), id_(std::move(id)) {}

// The action starts with no rows, even in a finished map; it receives them at the next
// distribution.
InputAction& InputActionMap::AddAction(std::string name, InputActionType type, std::string id) {
    actions_.push_back(std::make_unique<InputAction>(std::move(name), type, std::move(id)));
    InputAction& a = *actions_.back();
    a.AttachToMap(this, {});
    return a;
}

void InputActionMap::AddBinding(InputBinding row) {
    bindings_.push_back(std::move(row));
    if (finished_) Distribute();
}

void InputActionMap::Finish() {
    finished_ = true;
    Distribute();
}

// Rebuilds the row list of each action from scratch, so repeated calls do not duplicate rows.
void InputActionMap::Distribute() {
    for (const auto& action : actions_) {
        std::vector<InputBinding> rows;
        // Parts belong to the action of the composite they follow.
        bool inComposite = false;
        for (const InputBinding& row : bindings_) {
            const bool mine =
                EqualsIgnoreCase(row.action, action->name()) || (!action->id().empty() && row.action == action->id());
            if (row.isPartOfComposite) {
                if (inComposite) rows.push_back(row);
                continue;
            }
            // Each row that is not a part resets this, so the parts after another action's
            // composite, or after a plain binding, are left out. A part's own action field is not
            // consulted.
            inComposite = row.isComposite && mine;
            if (mine) rows.push_back(row);
        }
        action->AttachToMap(this, std::move(rows));
    }
}

InputAction* InputActionMap::FindAction(const std::string& nameOrId, bool throwIfNotFound) const {
    for (const auto& a : actions_)
        if (EqualsIgnoreCase(a->name(), nameOrId) || (!a->id().empty() && a->id() == nameOrId)) return a.get();
    if (throwIfNotFound) throw std::invalid_argument("Cannot find action '" + nameOrId + "' in map '" + name_ + "'");
    return nullptr;
}

void InputActionMap::Enable() {
    for (const auto& a : actions_) a->Enable();
}

void InputActionMap::Disable() {
    for (const auto& a : actions_) a->Disable();
}

bool InputActionMap::enabled() const {
    for (const auto& a : actions_)
        if (a->enabled()) return true;
    return false;
}

void InputActionMap::SetFilter(const BindingFilter* filter) {
    for (const auto& a : actions_) a->SetFilter(filter);
}

}  // namespace engine
