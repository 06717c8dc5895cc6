/*
 * Runs an input action from bindings to callbacks. Rows from the asset and from code are compiled
 * into one list; Update lets the most actuated binding set the value, works out the pressed flag
 * and hands over to RunPhases, which moves the action through its phases and raises the events
 * through SetPhase. Update does nothing until Enable has been called. An update that changed
 * nothing lets later ones be skipped, so every setting that affects the result must clear
 * restState_.
 */
#include "platform/input/input_action.hpp"

#include <algorithm>
#include <cstring>

#include "platform/base/log.hpp"
#include "platform/input/input_action_map.hpp"
#include "platform/input/input_system.hpp"

namespace engine {
namespace {

// Actuation at which a button counts as pressed, and the fraction of it below which it is released
// again (so a trigger resting near the press point does not chatter).
constexpr float kButtonPressPoint = 0.5f;
constexpr float kReleaseFraction = 0.75f;

}  // namespace

// Tests the length of both axes, so a stick at (0.4, 0.4) counts as pressed: its length is about
// 0.57.
bool CallbackContext::ReadValueAsButton() const { return glm::length(value_) >= kButtonPressPoint; }

// --- events ----------------------------------------------------------------------------------------

InputActionEvent::HandlerId InputActionEvent::Add(InputCallback handler) {
    const HandlerId id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void InputActionEvent::Remove(HandlerId id) {
    for (auto& [hid, fn] : handlers_)
        if (hid == id) {
            hid = 0;
            fn = nullptr;
            removed_ = true;
        }
    // Entries are only blanked while Invoke runs, since erasing would shift the ones it has yet to
    // visit; the outermost Invoke then clears them out.
    if (invoking_ == 0 && removed_) {
        std::erase_if(handlers_, [](const auto& h) { return h.first == 0; });
        removed_ = false;
    }
}

std::size_t InputActionEvent::count() const {
    return static_cast<std::size_t>(
        std::count_if(handlers_.begin(), handlers_.end(), [](const auto& h) { return h.first != 0; }));
}

void InputActionEvent::Invoke(const CallbackContext& context) {
    // A depth and not a flag, because a handler can raise the same event again.
    ++invoking_;
    // Handlers added while running wait for the next event; removed ones are skipped.
    const std::size_t n = handlers_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (handlers_[i].first != 0) {
            // Runs a copy: the handler may remove itself, or add another and make the vector move
            // its elements, while it is still executing.
            InputCallback fn = handlers_[i].second;
            fn(context);
        }
    --invoking_;
    if (invoking_ == 0 && removed_) {
        std::erase_if(handlers_, [](const auto& h) { return h.first == 0; });
        removed_ = false;
    }
}

// --- action ----------------------------------------------------------------------------------------

InputAction::InputAction(std::string name, InputActionType type, std::string id)
    : name_(std::move(name)), id_(std::move(id)), type_(type) {}

InputAction::~InputAction() {
    if (system_) system_->Unregister(this);
}

std::string InputAction::Describe() const { return map_ ? map_->name() + "/" + name_ : name_; }

void InputAction::SetProcessors(std::string_view text) {
    restState_ = nullptr;
    processors_ = ParseProcessors(std::string(text), [this](const std::string& problem) {
        Log::Warning("Input action '" + Describe() + "': " + problem);
    });
}

void InputAction::SetInteractions(std::string_view text) {
    restState_ = nullptr;
    interactions_ = ParseInteractions(std::string(text), [this](const std::string& problem) {
        Log::Warning("Input action '" + Describe() + "': " + problem);
    });
}

void InputAction::Enable() { Enable(InputSystem::Current()); }

void InputAction::Enable(InputSystem* system) {
    // Returns early when already enabled, even for another system, so moving an action between
    // systems takes a Disable first.
    if (enabled_) return;
    restState_ = nullptr;
    enabled_ = true;
    phase_ = InputActionPhase::Waiting;
    system_ = system;
    if (system_) system_->Register(this);
}

void InputAction::Disable() {
    if (!enabled_) return;
    restState_ = nullptr;
    const bool inProgress = phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
    enabled_ = false;
    if (system_) system_->Unregister(this);
    system_ = nullptr;
    value_ = glm::vec2(0.0f);
    pressed_ = false;
    phase_ = InputActionPhase::Disabled;
    // Sent last, once the action is fully disabled, so a handler reads 0 from it and may enable it
    // again without the rest of Disable undoing that. The time passed is 0.0, not the time of the
    // cancel.
    if (inProgress) cancelled.Invoke(CallbackContext(this, InputActionPhase::Cancelled, glm::vec2(0.0f), 0.0));
}

bool InputAction::WasPressedThisFrame() const {
    // Compares update numbers, so nothing has to be reset: a press in update 7 reads true while
    // the count is 7 and false from 8 on. 0 means no press yet.
    return enabled_ && system_ && pressedUpdate_ != 0 && pressedUpdate_ == system_->updateCount();
}

bool InputAction::WasReleasedThisFrame() const {
    return enabled_ && system_ && releasedUpdate_ != 0 && releasedUpdate_ == system_->updateCount();
}

void InputAction::AddBinding(std::string_view path, std::string_view interactions, std::string_view processors) {
    InputBinding row;
    row.path = std::string(path);
    row.interactions = std::string(interactions);
    row.processors = std::string(processors);
    row.action = name_;
    runtimeRows_.push_back(std::move(row));
    Compile(true);
}

InputAction::CompositeSyntax InputAction::AddCompositeBinding(std::string_view composite, std::string_view interactions,
                                                              std::string_view processors) {
    InputBinding row;
    row.name = std::string(composite);
    row.path = std::string(composite);
    row.interactions = std::string(interactions);
    row.processors = std::string(processors);
    row.action = name_;
    row.isComposite = true;
    runtimeRows_.push_back(std::move(row));
    Compile(false);  // reported once its parts are added
    return CompositeSyntax(*this);
}

InputAction::CompositeSyntax& InputAction::CompositeSyntax::With(std::string_view part, std::string_view path,
                                                                 std::string_view processors) {
    InputBinding row;
    row.name = std::string(part);
    row.path = std::string(path);
    row.processors = std::string(processors);
    row.action = action_.name_;
    row.isPartOfComposite = true;
    // The row holds no link to its composite, only its place in the list, so add all parts before
    // any other binding.
    action_.runtimeRows_.push_back(std::move(row));
    action_.Compile(true);
    return *this;
}

void InputAction::AttachToMap(InputActionMap* map, std::vector<InputBinding> rows) {
    map_ = map;
    assetRows_ = std::move(rows);
    assetReported_ = false;
    Compile(false);
}

void InputAction::SetFilter(const BindingFilter* filter) {
    filter_ = filter;
    Compile(false);
}

void InputAction::Compile(bool reportRuntime) {
    restState_ = nullptr;
    // Problems are reported when rows are first read, not again for every change of filter.
    compiled_ = CompileBindings(assetRows_, filter_, Describe(), !assetReported_);
    assetReported_ = true;
    // Run-time rows start a run of their own so a part can never attach to an asset composite.
    auto extra = CompileBindings(runtimeRows_, filter_, Describe(), reportRuntime);
    // Appended after the asset's bindings, so on equal actuation an asset binding wins in Update.
    for (CompiledBinding& b : extra) compiled_.push_back(std::move(b));
}

bool InputAction::StillAtRest(const InputState& state) const {
    if (restState_ != &state || state.virtualCount() != restVirtualCount_) return false;
    if ((restReadsSample_ && state.sampleStamp() > restStamp_) || (restReadsPads_ && state.padStamp() > restStamp_))
        return false;
    for (const int place : restPlaces_)
        if (state.VirtualStampAt(place) > restStamp_) return false;
    return true;
}

void InputAction::Update(const InputState& state, double time, std::uint64_t updateIndex) {
    if (!enabled_) return;
    lastUpdate_ = updateIndex;
    if (StillAtRest(state)) return;
    // Taken before any handler runs, so a control that a handler changes counts as newer than this
    // update and wakes the action.
    const std::uint64_t stamp = state.Stamp();
    const InputActionPhase phaseBefore = phase_;
    const glm::vec2 valueBefore = value_;
    const std::uint64_t phaseChangesBefore = phaseChanges_;
    const CompiledBinding* driver = nullptr;
    float magnitude = 0.0f;
    glm::vec2 value(0.0f);
    for (const CompiledBinding& b : compiled_) {
        float m = 0.0f;
        const glm::vec2 v = b.Evaluate(state, m);
        // The most actuated control drives the action; ties go to the binding listed first.
        if (m > magnitude) {
            magnitude = m;
            value = v;
            driver = &b;
        }
    }
    // Processors are skipped at rest, so an untouched control gives exactly 0. They alter the
    // value only; presses and phases go by the binding's magnitude.
    if (magnitude > 0.0f)
        for (const InputProcessor& p : processors_) value = p.Process(value);

    const bool wasPressed = pressed_;
    // Actuation of 0.52, 0.40, 0.36, 0.45 reads pressed, still pressed (0.375 or more), released,
    // still released.
    pressed_ = wasPressed ? magnitude >= kButtonPressPoint * kReleaseFraction : magnitude >= kButtonPressPoint;
    if (pressed_ && !wasPressed) pressedUpdate_ = updateIndex;
    if (!pressed_ && wasPressed) releasedUpdate_ = updateIndex;

    const bool changed = value != value_;
    value_ = value;
    RunPhases(driver, magnitude, changed, time);

    // A pending hold depends on the clock, so skipping updates while its controls stay still would
    // keep it from completing.
    const bool holdTiming = phase_ == InputActionPhase::Started && activeInteraction_ &&
                            activeInteraction_->kind == InteractionSpec::Kind::Hold;
    // The bitwise compare treats 0.0 and -0.0 as different and an unchanged NaN as equal, unlike
    // ==. phaseChanges_ catches a callback that ends in the same phase, such as Performed after
    // Performed.
    const bool atRest = enabled_ && phase_ == phaseBefore && pressed_ == wasPressed &&
                        std::memcmp(&value_, &valueBefore, sizeof value_) == 0 && phaseChanges_ == phaseChangesBefore &&
                        !holdTiming;
    restState_ = atRest ? &state : nullptr;
    restStamp_ = stamp;
    if (!atRest) return;
    restReadsSample_ = restReadsPads_ = false;
    restPlaces_.clear();
    for (const CompiledBinding& b : compiled_)
        for (const ControlSource& source : b.sources) {
            const InputDevice device = source.control.device;
            if (device == InputDevice::Virtual) restPlaces_.push_back(state.VirtualPlace(source.control.name));
            else if (device == InputDevice::Gamepad) restReadsPads_ = true;
            else restReadsSample_ = true;
        }
    restVirtualCount_ = state.virtualCount();
}

void InputAction::SetPhase(InputActionPhase phase, glm::vec2 value, double time) {
    ++phaseChanges_;
    phase_ = phase;
    const CallbackContext context(this, phase, value, time);
    switch (phase) {
        case InputActionPhase::Started: started.Invoke(context); break;
        case InputActionPhase::Performed: performed.Invoke(context); break;
        case InputActionPhase::Cancelled:
            cancelled.Invoke(context);
            // Back to Waiting so the next press can start; a handler that disabled the action must
            // keep its Disabled phase.
            if (enabled_) phase_ = InputActionPhase::Waiting;
            break;
        default: break;
    }
}

void InputAction::RunPhases(const CompiledBinding* driver, float magnitude, bool changed, double time) {
    const InputActionPhase before = phase_;
    const bool idle = before == InputActionPhase::Waiting || before == InputActionPhase::Cancelled;
    // A press runs under the interaction of the binding that began it, even once that binding has
    // gone quiet and no longer drives the action.
    if (idle) {
        activeInteraction_.reset();
        // The binding's own interactions win over the action's, and only the first of a list is
        // used. It is copied, so a handler that recompiles the bindings cannot pull it away
        // mid-press.
        if (driver && !driver->interactions.empty()) activeInteraction_ = driver->interactions.front();
        else if (!interactions_.empty()) activeInteraction_ = interactions_.front();
    }
    const InteractionSpec* interaction = activeInteraction_ ? &*activeInteraction_ : nullptr;
    const glm::vec2 v = value_;

    // Each handler may disable the action; the remaining steps are then skipped.
    auto go = [&](InputActionPhase phase) {
        if (!enabled_) return false;
        SetPhase(phase, phase == InputActionPhase::Cancelled ? glm::vec2(0.0f) : v, time);
        return enabled_;
    };

    if (interaction) {
        const bool actuated = magnitude >= interaction->pressPoint;
        const bool releasedNow = magnitude < interaction->pressPoint * kReleaseFraction;
        // Release is tested before duration: with a 0.4 s hold begun at 10.0, an update at 10.5
        // that finds the control released cancels and does not perform.
        if (interaction->kind == InteractionSpec::Kind::Hold) {
            if (idle && actuated) {
                pressStart_ = time;
                go(InputActionPhase::Started);
            } else if (before == InputActionPhase::Started && releasedNow) {
                go(InputActionPhase::Cancelled);
            } else if (before == InputActionPhase::Started && time - pressStart_ >= interaction->duration) {
                go(InputActionPhase::Performed);
            } else if (before == InputActionPhase::Performed && releasedNow) {
                go(InputActionPhase::Cancelled);
            }
            return;
        }
        // Behavior 0 performs on the press and cancels on release; 1 starts on the press and
        // performs on release; any other value performs at both.
        if (idle && actuated) {
            if (go(InputActionPhase::Started) && interaction->behavior != 1) go(InputActionPhase::Performed);
        } else if (!idle && releasedNow) {
            if (interaction->behavior == 0) {
                go(InputActionPhase::Cancelled);
            } else if (go(InputActionPhase::Performed)) {
                // This path sends no Cancelled, which would have reset the phase, so the next
                // press needs it set here.
                phase_ = InputActionPhase::Waiting;
            }
        }
        return;
    }

    switch (type_) {
        case InputActionType::PassThrough:
            // Performs on every change, the return to 0 included. The phase then stays Performed,
            // so a later Disable sends cancelled.
            if (changed) go(InputActionPhase::Performed);
            break;
        case InputActionType::Value:
            // A value going 0.3, 0.6, 0.6, 0 gives Started and Performed, then Performed, nothing,
            // Cancelled.
            if (idle && magnitude > 0.0f) {
                if (go(InputActionPhase::Started)) go(InputActionPhase::Performed);
            } else if (!idle && magnitude == 0.0f) {
                go(InputActionPhase::Cancelled);
            } else if (!idle && changed) {
                go(InputActionPhase::Performed);
            }
            break;
        case InputActionType::Button:
            // A trigger at 0.2, 0.6, 0.4, 0 gives Started, Performed, nothing, Cancelled. phase_
            // is read afresh below, so a key going straight to 1 gets Started and Performed in one
            // update. The control must return to 0 before it can perform again.
            if (idle && magnitude > 0.0f && !go(InputActionPhase::Started)) break;
            if (phase_ == InputActionPhase::Started && pressed_) go(InputActionPhase::Performed);
            else if (phase_ != InputActionPhase::Waiting && magnitude == 0.0f) go(InputActionPhase::Cancelled);
            break;
    }
}

}  // namespace engine
