#pragma once
// The input back-end: owns the device state, turns SDL events into it, and at the start of every frame
// (before any game code) updates every enabled input action and the legacy axes. In a window it polls
// SDL's events itself, unless the window back-end pumps them and hands them over through HandleEvent;
// headless it runs without SDL, fed by the virtual controls and the setters below.
//
// Virtual controls are the way on-screen touch controls and scripted drivers steer: a value written
// with SetVirtual("moveH", -1) is read by every binding to "<Virtual>/moveH" from the next frame on.
#include <SDL2/SDL_events.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/subsystem.hpp"
#include "platform/input/input_action_asset.hpp"
#include "platform/input/input_state.hpp"

namespace engine {

class InputSystem : public Subsystem {
public:
    struct Options {
        bool useSdl = false;      // open game controllers; with pollEvents, read SDL's event queue
        bool pollEvents = false;  // false when the window back-end pumps events and calls HandleEvent
    };

    explicit InputSystem(Options options);
    InputSystem() : InputSystem(Options{}) {}
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;
    ~InputSystem() override;

    // The input system of the current engine, or nullptr.
    static InputSystem* Current();

    void BeginFrame(Engine& engine) override;

    // An SDL event for the next update (from a window back-end that pumps events itself).
    void HandleEvent(const SDL_Event& event);
    // Called for every event this system polls itself, so a window can see its own events.
    void SetEventListener(std::function<void(const SDL_Event&)> listener) { listener_ = std::move(listener); }

    // Virtual controls ("<Virtual>/name"): on-screen controls and scripted drivers.
    void SetVirtual(const std::string& name, float value) { state_.SetVirtual(name, {value, 0.0f}); }
    void SetVirtual(const std::string& name, glm::vec2 value) { state_.SetVirtual(name, value); }
    float GetVirtual(const std::string& name) const { return state_.Virtual(name).x; }
    void ReleaseAllVirtual() { state_.ClearVirtual(); }

    // Direct device setters for tests and tools; seen from the next update on.
    void SetKey(std::string_view keyName, bool down);
    void SetMouseButton(int button, bool down) { state_.SetMouseButton(button, down); }
    void SetMousePosition(glm::vec2 pixels) { state_.SetMousePosition(pixels); }
    // Pixels of the window (mouse and touch positions are converted with it); SDL's resize events keep
    // it up to date afterwards.
    void SetScreenSize(glm::ivec2 pixels) { state_.SetScreenSize(pixels); }
    // Controls numbered as in gamepad_control (and SDL's button numbers), on the current pad.
    void SetGamepadControl(int control, float value) { state_.SetGamepadControl(control, value); }

    // Legacy axes and buttons by name: "Horizontal", "Vertical", "Jump", "Fire1", "Fire2", "Fire3",
    // "Submit", "Cancel", "Mouse X", "Mouse Y", "Mouse ScrollWheel". An unknown name logs once and reads 0.
    float GetAxis(std::string_view name);
    bool GetButton(std::string_view name);
    bool GetButtonDown(std::string_view name);
    bool GetButtonUp(std::string_view name);

    const InputState& state() const { return state_; }
    std::uint64_t updateCount() const { return updateCount_; }

    // Plumbing for actions.
    void Register(InputAction* action);
    void Unregister(InputAction* action);

private:
    InputAction* LegacyAxis(std::string_view name);
    void Apply(const SDL_Event& event);

    Options options_;
    InputState state_;
    std::vector<SDL_Event> queued_;
    std::function<void(const SDL_Event&)> listener_;
    std::vector<InputAction*> actions_;  // enabled actions; entries of removed ones are null until compacted
    bool updating_ = false;
    std::unique_ptr<InputActionAsset> legacy_;
    std::vector<std::string> unknownAxes_;
    std::vector<std::pair<int, void*>> controllers_;  // SDL instance id, SDL_GameController*
    std::uint64_t updateCount_ = 0;
};

}  // namespace engine
