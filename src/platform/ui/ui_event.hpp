#pragma once
// What a button, toggle, slider or scroll list does when it fires, as designers write it: a list of
// calls of a declared operation on a component by type name, with a fixed argument or, without one,
// the event's own value (a toggle's state, a slider's value, a list's page).
//   "onClick": [{"target": "Canvas/Panel", "component": "LevelManager", "operation": "OnNext", "argument": 1}]
// Code adds plain listeners beside them.
#include <functional>
#include <memory>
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

    void AddListener(std::function<void(Args...)> listener) {
        KeepWalkedList();
        listeners.push_back(std::move(listener));
    }
    void RemoveAllListeners() {
        KeepWalkedList();
        listeners.clear();
    }
    // `source` names the firing component in log lines; `value` goes to bindings without an argument.
    // Every listener there was when it fired is called, even when one of them changes the list (a panel
    // switch that rebinds buttons); the new ones hear the next firing.
    void Invoke(const Component& source, const Json& value, Args... args) const;

private:
    using Listeners = std::vector<std::function<void(Args...)>>;
    // The first change while the event fires takes the list being walked over (the running listener
    // stays where it is) and leaves a copy to change; the walk goes on over the list it started with.
    void KeepWalkedList() {
        if (firing_ == 0 || walked_) return;
        walked_ = std::make_shared<Listeners>(std::move(listeners));
        listeners = *walked_;
    }
    mutable int firing_ = 0;
    mutable std::shared_ptr<Listeners> walked_;
};

namespace detail {
// Runs one designer call; every fault (missing target, component or operation, an argument of the
// wrong type) is a log line naming the firing object, never an exception.
void RunBinding(const Component& source, const UIEventBinding& binding, const Json& value);
}  // namespace detail

template <class... Args>
void UIEvent<Args...>::Invoke(const Component& source, const Json& value, Args... args) const {
    // The designer's calls are data of the scene, never changed while it runs.
    for (const UIEventBinding& b : bindings) detail::RunBinding(source, b, value);
    const std::size_t count = listeners.size();
    const bool outermost = firing_++ == 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Listeners& list = outermost && walked_ ? *walked_ : listeners;
        if (i < list.size()) list[i](args...);
    }
    --firing_;
    if (outermost) walked_.reset();
}

}  // namespace engine
