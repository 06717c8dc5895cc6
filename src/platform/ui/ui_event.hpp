#pragma once
// What a button, toggle, slider or scroll list does when it fires, as designers write it: a list of
// calls of a declared operation on a component by type name, with a fixed argument or, without one,
// the event's own value (a toggle's state, a slider's value, a list's page).
//   "onClick": [{"target": "Canvas/Panel", "component": "LevelManager", "operation": "OnNext", "argument": 1}]
// Code adds plain listeners beside them.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/fields.hpp"

namespace engine {

template <>
struct FieldCodec<Json> {
    static void Read(const Json& j, Json& v, LoadContext&) { v = j; }
    static Json Write(const Json& v) { return v; }
};

struct UIEventBinding {
    GameObject* target = nullptr;
    std::string component;  // the registered type name
    std::string operation;
    Json argument;  // null: the event's value is passed

    void DeclareFields(FieldSet& f) {
        f("target", target)("component", component)("operation", operation)("argument", argument);
    }
};

template <class... Args>
class UIEvent {
public:
    // Designer calls
    std::vector<UIEventBinding> bindings;
    // Listeners added by code
    std::vector<std::function<void(Args...)>> listeners;

    void AddListener(std::function<void(Args...)> listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    // `source` names the firing component in log lines; `value` goes to bindings without an argument.
    void Invoke(const Component& source, const Json& value, Args... args) const;
};

namespace detail {
// Runs one designer call; every fault (missing target, component or operation, an argument of the
// wrong type) is a log line naming the firing object, never an exception.
void RunBinding(const Component& source, const UIEventBinding& binding, const Json& value);
}  // namespace detail

template <class... Args>
void UIEvent<Args...>::Invoke(const Component& source, const Json& value, Args... args) const {
    // Copies, so a listener or call may change the lists (a panel switch that rebinds buttons).
    const auto calls = bindings;
    const auto code = listeners;
    for (const UIEventBinding& b : calls) detail::RunBinding(source, b, value);
    for (const auto& l : code) l(args...);
}

}  // namespace engine
