/*
 * Turns binding paths into a device and a control number. ResolveControlPath splits the path,
 * picks the lookup for the device and marks controls that read two components. Key names go
 * through KeyFromName, which computes letters and digits and leaves other names to a table. The
 * lookups share -1 as their miss, which ResolveControlPath turns into an empty result; virtual
 * controls skip the lookups and keep their name.
 */
#include "platform/input/control_path.hpp"

#include "platform/input/name_and_parameters.hpp"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {

// Scans the rows in order, so the first match wins. -1 can mark a miss because the tables hold no
// negative number; 0 could not, since buttonSouth and leftButton are both 0.
template <std::size_t N>
int Lookup(const std::array<std::pair<std::string_view, int>, N>& table, std::string_view name) {
    for (const auto& [n, v] : table)
        if (EqualsIgnoreCase(n, name)) return v;
    return -1;
}

// The array size is written by hand and must follow the rows: one row too many does not compile,
// while one too few leaves an entry with an empty name and 0, which an empty key name would match.
// Single letters and digits are left out, as KeyFromName computes them.
constexpr std::array<std::pair<std::string_view, int>, 42> kKeys{{
    {"space", SDL_SCANCODE_SPACE},
    {"enter", SDL_SCANCODE_RETURN},
    {"escape", SDL_SCANCODE_ESCAPE},
    {"tab", SDL_SCANCODE_TAB},
    {"backspace", SDL_SCANCODE_BACKSPACE},
    {"delete", SDL_SCANCODE_DELETE},
    {"insert", SDL_SCANCODE_INSERT},
    {"home", SDL_SCANCODE_HOME},
    {"end", SDL_SCANCODE_END},
    {"pageUp", SDL_SCANCODE_PAGEUP},
    {"pageDown", SDL_SCANCODE_PAGEDOWN},
    {"leftArrow", SDL_SCANCODE_LEFT},
    {"rightArrow", SDL_SCANCODE_RIGHT},
    {"upArrow", SDL_SCANCODE_UP},
    {"downArrow", SDL_SCANCODE_DOWN},
    {"leftShift", SDL_SCANCODE_LSHIFT},
    {"rightShift", SDL_SCANCODE_RSHIFT},
    {"leftCtrl", SDL_SCANCODE_LCTRL},
    {"rightCtrl", SDL_SCANCODE_RCTRL},
    {"leftAlt", SDL_SCANCODE_LALT},
    {"rightAlt", SDL_SCANCODE_RALT},
    {"leftMeta", SDL_SCANCODE_LGUI},
    {"rightMeta", SDL_SCANCODE_RGUI},
    {"capsLock", SDL_SCANCODE_CAPSLOCK},
    {"comma", SDL_SCANCODE_COMMA},
    {"period", SDL_SCANCODE_PERIOD},
    {"slash", SDL_SCANCODE_SLASH},
    {"semicolon", SDL_SCANCODE_SEMICOLON},
    {"quote", SDL_SCANCODE_APOSTROPHE},
    {"minus", SDL_SCANCODE_MINUS},
    {"equals", SDL_SCANCODE_EQUALS},
    {"leftBracket", SDL_SCANCODE_LEFTBRACKET},
    {"rightBracket", SDL_SCANCODE_RIGHTBRACKET},
    {"backslash", SDL_SCANCODE_BACKSLASH},
    {"backquote", SDL_SCANCODE_GRAVE},
    {"numpadEnter", SDL_SCANCODE_KP_ENTER},
    {"numpadPlus", SDL_SCANCODE_KP_PLUS},
    {"numpadMinus", SDL_SCANCODE_KP_MINUS},
    {"f1", SDL_SCANCODE_F1},
    {"f2", SDL_SCANCODE_F2},
    {"f3", SDL_SCANCODE_F3},
    {"f4", SDL_SCANCODE_F4},
}};

using namespace gamepad_control;

// Sub-controls are whole names here: "leftStick/x" is one row, not a stick followed by an axis.
// Several names may share a number, as "a", "cross" and "buttonSouth" do.
constexpr std::array<std::pair<std::string_view, int>, 31> kGamepad{{
    {"buttonSouth", SDL_CONTROLLER_BUTTON_A},
    {"buttonEast", SDL_CONTROLLER_BUTTON_B},
    {"buttonWest", SDL_CONTROLLER_BUTTON_X},
    {"buttonNorth", SDL_CONTROLLER_BUTTON_Y},
    {"select", SDL_CONTROLLER_BUTTON_BACK},
    {"start", SDL_CONTROLLER_BUTTON_START},
    {"leftStickPress", SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {"rightStickPress", SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {"leftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"rightShoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"dpad/up", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"dpad/down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"dpad/left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"dpad/right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {"leftTrigger", kLeftTrigger},
    {"rightTrigger", kRightTrigger},
    {"leftStick/x", kLeftStickX},
    {"leftStick/y", kLeftStickY},
    {"rightStick/x", kRightStickX},
    {"rightStick/y", kRightStickY},
    {"leftStick", kLeftStick},
    {"rightStick", kRightStick},
    {"dpad", kDpad},
    // The alternative names that bindings written for a specific pad use.
    {"a", SDL_CONTROLLER_BUTTON_A},
    {"b", SDL_CONTROLLER_BUTTON_B},
    {"x", SDL_CONTROLLER_BUTTON_X},
    {"y", SDL_CONTROLLER_BUTTON_Y},
    {"cross", SDL_CONTROLLER_BUTTON_A},
    {"circle", SDL_CONTROLLER_BUTTON_B},
    {"square", SDL_CONTROLLER_BUTTON_X},
    {"triangle", SDL_CONTROLLER_BUTTON_Y},
}};

constexpr std::array<std::pair<std::string_view, int>, 11> kMouse{{
    {"leftButton", 0},
    {"rightButton", 1},
    {"middleButton", 2},
    {"backButton", 3},
    {"forwardButton", 4},
    {"position", mouse_control::kPosition},
    {"delta", mouse_control::kDelta},
    {"scroll", mouse_control::kScroll},
    {"delta/x", mouse_control::kDeltaX},
    {"delta/y", mouse_control::kDeltaY},
    {"scroll/y", mouse_control::kScrollY},
}};

// The device is tested first because a number means different things on each: 38 is a stick on a
// game-pad but an ordinary scancode on a keyboard. The mouse test is a range, so position, delta
// and scroll must stay consecutive (8 to 10) with no single-value control between them.
bool IsVectorControl(InputDevice device, int index) {
    if (device == InputDevice::Gamepad) return index == kLeftStick || index == kRightStick || index == kDpad;
    if (device == InputDevice::Mouse) return index >= mouse_control::kPosition && index <= mouse_control::kScroll;
    return false;
}

}  // namespace

std::string_view DeviceName(InputDevice device) {
    switch (device) {
        case InputDevice::Keyboard: return "Keyboard";
        case InputDevice::Mouse: return "Mouse";
        case InputDevice::Gamepad: return "Gamepad";
        case InputDevice::Virtual: return "Virtual";
    }
    return "";
}

int KeyFromName(std::string_view name) {
    if (name.size() == 1) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        if (c >= 'a' && c <= 'z') return SDL_SCANCODE_A + (c - 'a');
        if (c >= '1' && c <= '9') return SDL_SCANCODE_1 + (c - '1');
        // SDL places 0 after 9, so it needs its own case; "3" gives SDL_SCANCODE_1 + 2 above.
        if (c == '0') return SDL_SCANCODE_0;
    }
    if (name.size() == 7 && EqualsIgnoreCase(name.substr(0, 6), "numpad") &&
        std::isdigit(static_cast<unsigned char>(name[6]))) {
        const int d = name[6] - '0';
        // The numpad follows the same order: "numpad7" gives KP_1 + 6, and KP_0 comes after KP_9.
        return d == 0 ? SDL_SCANCODE_KP_0 : SDL_SCANCODE_KP_1 + (d - 1);
    }
    return Lookup(kKeys, name);
}

std::optional<ControlRef> ResolveControlPath(std::string_view path) {
    if (path.size() < 3 || path.front() != '<') return std::nullopt;
    // For "<Gamepad>/leftStick/x" close is 8, so the device is the 7 characters from 1 and the
    // control is everything from 10 on, its own slash included.
    const auto close = path.find(">/");
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view device = path.substr(1, close - 1);
    const std::string_view control = path.substr(close + 2);
    if (control.empty()) return std::nullopt;

    ControlRef ref;
    if (EqualsIgnoreCase(device, "Keyboard")) {
        ref.device = InputDevice::Keyboard;
        ref.index = KeyFromName(control);
    } else if (EqualsIgnoreCase(device, "Mouse")) {
        ref.device = InputDevice::Mouse;
        ref.index = Lookup(kMouse, control);
    } else if (EqualsIgnoreCase(device, "Gamepad")) {
        ref.device = InputDevice::Gamepad;
        ref.index = Lookup(kGamepad, control);
    } else if (EqualsIgnoreCase(device, "Virtual")) {
        // Any non-empty name is accepted and kept as written; index stays 0 and vector false, so
        // readers must go by the name.
        ref.device = InputDevice::Virtual;
        ref.name = std::string(control);
        return ref;
    } else {
        return std::nullopt;
    }
    if (ref.index < 0) return std::nullopt;
    ref.vector = IsVectorControl(ref.device, ref.index);
    return ref;
}

}  // namespace engine
