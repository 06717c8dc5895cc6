/*
 * Runs input once per frame: it feeds events into one InputState, samples that state and then
 * updates the registered actions against the sample. Events come from SDL polling or from the
 * queue that HandleEvent fills, and both pass through Apply, which also opens and closes
 * controllers. Actions are held as plain pointers in a list that may change while it is being
 * walked, which shapes BeginFrame, Register and Unregister. The axis and button queries by name
 * are answered by actions of a built-in asset, enabled on this system at construction.
 */
#include "platform/input/input_system.hpp"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"

namespace engine {
namespace {

// The legacy axes, written as actions so they share the bindings' machinery. Each also reads a virtual
// control of its own name, which is how tests and scripted drivers hold "Jump".
constexpr std::string_view kLegacyAxes = R"json({
  "name": "legacy axes",
  "maps": [{
    "name": "axes",
    "actions": [
      {"name": "Horizontal", "type": "Value"}, {"name": "Vertical", "type": "Value"},
      {"name": "Jump", "type": "Value"}, {"name": "Fire1", "type": "Value"},
      {"name": "Fire2", "type": "Value"}, {"name": "Fire3", "type": "Value"},
      {"name": "Submit", "type": "Value"}, {"name": "Cancel", "type": "Value"},
      {"name": "Mouse X", "type": "Value"}, {"name": "Mouse Y", "type": "Value"},
      {"name": "Mouse ScrollWheel", "type": "Value"}
    ],
    "bindings": [
      {"name": "keys", "path": "1DAxis", "action": "Horizontal", "isComposite": true},
      {"name": "negative", "path": "<Keyboard>/a", "action": "Horizontal", "isPartOfComposite": true},
      {"name": "negative", "path": "<Keyboard>/leftArrow", "action": "Horizontal", "isPartOfComposite": true},
      {"name": "positive", "path": "<Keyboard>/d", "action": "Horizontal", "isPartOfComposite": true},
      {"name": "positive", "path": "<Keyboard>/rightArrow", "action": "Horizontal", "isPartOfComposite": true},
      {"name": "negative", "path": "<Gamepad>/dpad/left", "action": "Horizontal", "isPartOfComposite": true},
      {"name": "positive", "path": "<Gamepad>/dpad/right", "action": "Horizontal", "isPartOfComposite": true},
      {"path": "<Gamepad>/leftStick/x", "action": "Horizontal"},
      {"path": "<Virtual>/Horizontal", "action": "Horizontal"},
      {"name": "keys", "path": "1DAxis", "action": "Vertical", "isComposite": true},
      {"name": "negative", "path": "<Keyboard>/s", "action": "Vertical", "isPartOfComposite": true},
      {"name": "negative", "path": "<Keyboard>/downArrow", "action": "Vertical", "isPartOfComposite": true},
      {"name": "positive", "path": "<Keyboard>/w", "action": "Vertical", "isPartOfComposite": true},
      {"name": "positive", "path": "<Keyboard>/upArrow", "action": "Vertical", "isPartOfComposite": true},
      {"name": "negative", "path": "<Gamepad>/dpad/down", "action": "Vertical", "isPartOfComposite": true},
      {"name": "positive", "path": "<Gamepad>/dpad/up", "action": "Vertical", "isPartOfComposite": true},
      {"path": "<Gamepad>/leftStick/y", "action": "Vertical"},
      {"path": "<Virtual>/Vertical", "action": "Vertical"},
      {"path": "<Keyboard>/space", "action": "Jump"},
      {"path": "<Gamepad>/buttonSouth", "action": "Jump"},
      {"path": "<Virtual>/Jump", "action": "Jump"},
      {"path": "<Keyboard>/leftCtrl", "action": "Fire1"},
      {"path": "<Mouse>/leftButton", "action": "Fire1"},
      {"path": "<Gamepad>/buttonWest", "action": "Fire1"},
      {"path": "<Virtual>/Fire1", "action": "Fire1"},
      {"path": "<Keyboard>/leftAlt", "action": "Fire2"},
      {"path": "<Mouse>/rightButton", "action": "Fire2"},
      {"path": "<Virtual>/Fire2", "action": "Fire2"},
      {"path": "<Keyboard>/leftShift", "action": "Fire3"},
      {"path": "<Mouse>/middleButton", "action": "Fire3"},
      {"path": "<Virtual>/Fire3", "action": "Fire3"},
      {"path": "<Keyboard>/enter", "action": "Submit"},
      {"path": "<Gamepad>/buttonSouth", "action": "Submit"},
      {"path": "<Virtual>/Submit", "action": "Submit"},
      {"path": "<Keyboard>/escape", "action": "Cancel"},
      {"path": "<Gamepad>/buttonEast", "action": "Cancel"},
      {"path": "<Virtual>/Cancel", "action": "Cancel"},
      {"path": "<Mouse>/delta/x", "processors": "Scale(factor=0.1)", "action": "Mouse X"},
      {"path": "<Virtual>/Mouse X", "action": "Mouse X"},
      {"path": "<Mouse>/delta/y", "processors": "Scale(factor=0.1)", "action": "Mouse Y"},
      {"path": "<Virtual>/Mouse Y", "action": "Mouse Y"},
      {"path": "<Mouse>/scroll/y", "processors": "Scale(factor=0.1)", "action": "Mouse ScrollWheel"},
      {"path": "<Virtual>/Mouse ScrollWheel", "action": "Mouse ScrollWheel"}
    ]
  }]
})json";

}  // namespace

InputSystem::InputSystem(Options options) : options_(options) {
    queued_.reserve(64);
    actions_.reserve(32);
    if (options_.useSdl && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        Log::Warning(std::string("Input: game controllers unavailable: ") + SDL_GetError());
        // Turned off so that the destructor does not quit subsystems that failed to start, and so
        // that Apply does not try to open controllers.
        options_.useSdl = false;
    }
    legacy_ = InputActionAsset::FromJson(kLegacyAxes, "legacy axes");
    for (InputAction* a : legacy_->actions()) a->Enable(this);
}

// The order matters. The built-in actions go first, while actions_ and the state still exist; the
// remaining actions outlive this system and are told to let go of it; controllers are closed
// before the SDL subsystem that serves them is quit.
InputSystem::~InputSystem() {
    legacy_.reset();
    for (InputAction* a : actions_)
        if (a) a->DetachFromSystem();
    actions_.clear();
    for (auto& [instance, controller] : controllers_)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
    if (options_.useSdl) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

// Null when no engine is current, so callers have to check.
InputSystem* InputSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSubsystem<InputSystem>() : nullptr;
}

// The event is copied and waits for the next BeginFrame, so calling this between frames does not
// disturb the current sample.
void InputSystem::HandleEvent(const SDL_Event& event) { queued_.push_back(event); }

void InputSystem::Apply(const SDL_Event& event) {
    if (options_.useSdl && event.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) {
            // The added event carries a device index, while later events name the pad by its
            // joystick instance. The instance is stored so that removal can find the controller.
            const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            controllers_.emplace_back(instance, c);
            Log::Info(std::string("Input: game controller '") +
                      (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?") + "' connected");
        }
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        for (auto it = controllers_.begin(); it != controllers_.end(); ++it)
            if (it->first == event.cdevice.which) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
                controllers_.erase(it);
                // The erase has invalidated the iterator, so the loop must stop here.
                break;
            }
    }
    // The state sees controller removal as well, and drops the pad's values there.
    state_.Apply(event);
}

void InputSystem::BeginFrame(Engine& engine) {
    if (options_.pollEvents) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) engine.RequestQuit();
            // The listener gets polled events before the state changes; queued events do not reach
            // it.
            if (listener_) listener_(event);
            Apply(event);
        }
    }
    // Queued events are applied after the polled ones, so they win when both touch the same
    // control.
    for (const SDL_Event& event : queued_) Apply(event);
    queued_.clear();

    // Comes after all events and before any action: actions read this sample, and a key pressed in
    // this frame's events counts as pressed in this frame.
    state_.BeginUpdate();
    ++updateCount_;
    const double now = engine.time.unscaledTime;
    // Callbacks may enable or disable actions while this runs: new ones wait for the next update,
    // removed ones leave a null entry behind.
    updating_ = true;
    // The count is fixed up front and the loop goes by index, because a callback that registers an
    // action can make the vector reallocate. With 5 actions at the start, a sixth added meanwhile
    // is first updated next frame.
    const std::size_t n = actions_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (InputAction* a = actions_[i]) a->Update(state_, now, updateCount_);
    updating_ = false;
    // Removes the gaps left by actions that were unregistered during the loop.
    std::erase(actions_, nullptr);
}

// An action already in the list is not added again, which would update it twice per frame. The
// list does not own its actions, so one must be unregistered before it is destroyed.
void InputSystem::Register(InputAction* action) {
    if (std::find(actions_.begin(), actions_.end(), action) == actions_.end()) actions_.push_back(action);
}

void InputSystem::Unregister(InputAction* action) {
    // The slot is blanked first and erased only outside the update loop; erasing inside it would
    // shift later actions down, so one would be skipped and the index could run past the end.
    std::replace(actions_.begin(), actions_.end(), action, static_cast<InputAction*>(nullptr));
    if (!updating_) std::erase(actions_, nullptr);
}

// Changes the live state, so the key shows up in queries after the next BeginFrame. An unknown
// name is logged and changes nothing.
void InputSystem::SetKey(std::string_view keyName, bool down) {
    const int key = KeyFromName(keyName);
    if (key < 0) {
        Log::Warning("Input: unknown key '" + std::string(keyName) + "'");
        return;
    }
    state_.SetKey(key, down);
}

// Names are compared exactly, including case. The pointer stays owned by the built-in asset.
InputAction* InputSystem::LegacyAxis(std::string_view name) {
    for (const auto& map : legacy_->actionMaps())
        for (const auto& a : map->actions())
            if (a->name() == name) return a.get();
    // An unknown name is remembered, so a query repeated every frame logs one error and not a
    // stream of them.
    if (std::find(unknownAxes_.begin(), unknownAxes_.end(), name) == unknownAxes_.end()) {
        unknownAxes_.emplace_back(name);
        Log::Error("Input Axis " + std::string(name) + " is not setup.");
    }
    return nullptr;
}

float InputSystem::GetAxis(std::string_view name) {
    InputAction* a = LegacyAxis(name);
    // An unknown axis reads as 0, and the button queries below answer false in the same way.
    return a ? a->ReadValue<float>() : 0.0f;
}

bool InputSystem::GetButton(std::string_view name) {
    InputAction* a = LegacyAxis(name);
    return a && a->IsPressed();
}

bool InputSystem::GetButtonDown(std::string_view name) {
    InputAction* a = LegacyAxis(name);
    return a && a->WasPressedThisFrame();
}

bool InputSystem::GetButtonUp(std::string_view name) {
    InputAction* a = LegacyAxis(name);
    return a && a->WasReleasedThisFrame();
}

}  // namespace engine
