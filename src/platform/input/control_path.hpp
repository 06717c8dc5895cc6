#pragma once
// Control paths as bindings write them ("<Keyboard>/a", "<Gamepad>/leftStick/x", "<Mouse>/leftButton",
// "<Virtual>/moveH"), resolved once into a compact reference that the device state reads every update.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class InputDevice { Keyboard, Mouse, Gamepad, Virtual };

// The device name as paths write it, without the angle brackets.
std::string_view DeviceName(InputDevice device);

struct ControlRef {
    InputDevice device = InputDevice::Keyboard;
    int index = 0;        // key scancode, mouse or game-pad control number
    std::string name;     // virtual controls are known by name only
    bool vector = false;  // reads two components (sticks, the d-pad, the mouse position)
};

// Game-pad and mouse control numbers as InputState stores them.
namespace gamepad_control {
// Buttons occupy the numbers of SDL_GameControllerButton; these follow them.
constexpr int kLeftTrigger = 32;
constexpr int kRightTrigger = 33;
constexpr int kLeftStickX = 34;
constexpr int kLeftStickY = 35;
constexpr int kRightStickX = 36;
constexpr int kRightStickY = 37;
constexpr int kLeftStick = 38;   // vector
constexpr int kRightStick = 39;  // vector
constexpr int kDpad = 40;        // vector
}  // namespace gamepad_control

namespace mouse_control {
// Buttons occupy 0..4 (left, right, middle, back, forward).
constexpr int kPosition = 8;  // vector, pixels, origin bottom left
constexpr int kDelta = 9;     // vector, pixels since the last update
constexpr int kScroll = 10;   // vector, wheel steps since the last update
constexpr int kDeltaX = 11;
constexpr int kDeltaY = 12;
constexpr int kScrollY = 13;
}  // namespace mouse_control

// Nothing for an unknown or empty path.
std::optional<ControlRef> ResolveControlPath(std::string_view path);

// The keyboard scancode of a key name ("a", "space", "leftArrow", "enter"), or -1.
int KeyFromName(std::string_view name);

}  // namespace engine
