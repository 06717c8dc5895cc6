#pragma once
// An input action: a named value (steering, throttle, a button) fed by bindings to device controls,
// directly or through composites such as a 1D axis made of a negative and a positive key. The input
// system updates every enabled action once a frame, before any game code runs; the game reads the value
// or listens to the started, performed and cancelled events.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/input_binding.hpp"

namespace engine {

class InputAction;
class InputActionMap;
class InputState;
class InputSystem;

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Cancelled };

// What an event handler receives.
class CallbackContext {
public:
    CallbackContext() = default;
    CallbackContext(InputAction* action, InputActionPhase phase, glm::vec2 value, double time)
        : action_(action), phase_(phase), value_(value), time_(time) {}

    InputAction* action() const { return action_; }
    InputActionPhase phase() const { return phase_; }
    bool started() const { return phase_ == InputActionPhase::Started; }
    bool performed() const { return phase_ == InputActionPhase::Performed; }
    bool cancelled() const { return phase_ == InputActionPhase::Cancelled; }
    double time() const { return time_; }  // s of real time
    // float reads the first axis; glm::vec2 both; bool whether the value is actuated.
    template <class T>
    T ReadValue() const;
    bool ReadValueAsButton() const;

private:
    InputAction* action_ = nullptr;
    InputActionPhase phase_ = InputActionPhase::Waiting;
    glm::vec2 value_{0.0f};
    double time_ = 0.0;
};

template <>
inline float CallbackContext::ReadValue<float>() const {
    return value_.x;
}
template <>
inline glm::vec2 CallbackContext::ReadValue<glm::vec2>() const {
    return value_;
}

using InputCallback = std::function<void(const CallbackContext&)>;

// A list of handlers; handlers may add or remove handlers while it runs.
class InputActionEvent {
public:
    using HandlerId = std::uint64_t;

    HandlerId Add(InputCallback handler);
    void Remove(HandlerId id);
    std::size_t count() const;
    void Invoke(const CallbackContext& context);

private:
    std::vector<std::pair<HandlerId, InputCallback>> handlers_;
    HandlerId nextId_ = 1;
    int invoking_ = 0;
    bool removed_ = false;
};

class InputAction {
public:
    InputAction(std::string name, InputActionType type, std::string id = {});
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;
    ~InputAction();

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    InputActionType type() const { return type_; }
    InputActionMap* actionMap() const { return map_; }
    // "Map/action", the form log lines use.
    std::string Describe() const;

    std::string expectedControlType;
    void SetProcessors(std::string_view text);
    void SetInteractions(std::string_view text);

    bool enabled() const { return enabled_; }
    InputActionPhase phase() const { return phase_; }
    // Enables under the current engine's input system; an action enabled while there is none stays at 0.
    void Enable();
    void Enable(InputSystem* system);
    void Disable();

    // The value of the control that drives the action (the most actuated one), 0 when none is actuated.
    template <class T>
    T ReadValue() const;
    bool IsPressed() const { return pressed_; }
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;

    InputActionEvent started;
    InputActionEvent performed;
    InputActionEvent cancelled;

    // Bindings added by code at run time, next to the ones of the asset (which the map lists).
    const std::vector<InputBinding>& runtimeBindings() const { return runtimeRows_; }
    void AddBinding(std::string_view path, std::string_view interactions = {}, std::string_view processors = {});
    class CompositeSyntax {
    public:
        CompositeSyntax& With(std::string_view part, std::string_view path, std::string_view processors = {});

    private:
        friend class InputAction;
        explicit CompositeSyntax(InputAction& action) : action_(action) {}
        InputAction& action_;
    };
    CompositeSyntax AddCompositeBinding(std::string_view composite, std::string_view interactions = {},
                                        std::string_view processors = {});

    // Plumbing for maps and the input system.
    void AttachToMap(InputActionMap* map, std::vector<InputBinding> rows);
    void SetFilter(const BindingFilter* filter);
    void Update(const InputState& state, double time, std::uint64_t updateIndex);
    void DetachFromSystem() { system_ = nullptr; }

private:
    void Compile(bool reportRuntime);
    void SetPhase(InputActionPhase phase, glm::vec2 value, double time);
    void RunPhases(const CompiledBinding* driver, float magnitude, bool changed, double time);
    // Whether no control a binding reads changed since the update that left the action at rest.
    bool StillAtRest(const InputState& state) const;

    // Settings
    std::string name_;
    std::string id_;
    InputActionType type_;
    InputActionMap* map_ = nullptr;
    std::vector<InputBinding> assetRows_;
    std::vector<InputBinding> runtimeRows_;
    std::vector<InputProcessor> processors_;
    std::vector<InteractionSpec> interactions_;
    const BindingFilter* filter_ = nullptr;
    bool assetReported_ = false;

    // Run-time state
    std::vector<CompiledBinding> compiled_;
    InputSystem* system_ = nullptr;
    bool enabled_ = false;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    glm::vec2 value_{0.0f};
    bool pressed_ = false;
    std::optional<InteractionSpec> activeInteraction_;
    double pressStart_ = 0.0;  // s, when a hold began
    std::uint64_t pressedUpdate_ = 0;
    std::uint64_t releasedUpdate_ = 0;
    std::uint64_t lastUpdate_ = 0;
    // An update that read the controls as they stood at restStamp_ and changed nothing (no value, press
    // or phase, no callback, no hold timing) leaves the action at rest: the next update over the same
    // controls would repeat it exactly, so it is skipped until one of them changes.
    const InputState* restState_ = nullptr;
    std::uint64_t restStamp_ = 0;
    // What the bindings read: keyboard or mouse, game-pads, and the places of the virtual controls
    // (with how many virtual controls there were when they were found).
    bool restReadsSample_ = false, restReadsPads_ = false;
    std::vector<int> restPlaces_;
    std::size_t restVirtualCount_ = 0;
    std::uint64_t phaseChanges_ = 0;  // SetPhase calls
};

template <>
inline float InputAction::ReadValue<float>() const {
    return value_.x;
}
template <>
inline glm::vec2 InputAction::ReadValue<glm::vec2>() const {
    return value_;
}

}  // namespace engine
