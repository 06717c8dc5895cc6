/*
 * Collects device input into a live state and hands out a steady sample of it per update. Apply
 * and the setters write keys, mouse and touches to the live side, and BeginUpdate copies them to
 * the frame side after moving the old frame to previous_, which is what edge queries compare
 * against. Game-pads and virtual controls are not sampled: Read takes their current values.
 * Changes draw on one shared counter, changes_, so stamps of different controls can be compared
 * with each other.
 */
#include "platform/input/input_state.hpp"

#include <SDL2/SDL_gamecontroller.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

using namespace gamepad_control;

// Sticks rest a little off centre and rarely reach the rim; values inside the inner ring read 0 and
// the outer ring reads full deflection.
constexpr float kStickDeadzoneMin = 0.125f;
constexpr float kStickDeadzoneMax = 0.925f;

// The dead zone works on the length of the stick vector, so the direction is kept: (0.3, 0.4) has
// length 0.5, which scales to 0.375 / 0.8 = 0.469 and gives about (0.281, 0.375). The early return
// also keeps a zero length away from the division.
glm::vec2 StickDeadzone(glm::vec2 raw) {
    const float length = glm::length(raw);
    if (length < kStickDeadzoneMin) return glm::vec2(0.0f);
    const float scaled = std::min((length - kStickDeadzoneMin) / (kStickDeadzoneMax - kStickDeadzoneMin), 1.0f);
    return raw / length * scaled;
}

// The lowest raw value, -32768, would land just below -1, hence the lower limit.
float AxisValue(Sint16 raw) { return std::max(static_cast<float>(raw) / 32767.0f, -1.0f); }

// SDL counts the middle button before the right one, while the indices here put right at 1 and
// middle at 2. Other buttons give -1, which SetMouseButton ignores.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

// Compares bytes, not numbers, so 0.0 and -0.0 count as different while a NaN equals an identical
// NaN and does not look like a change on each sample.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void InputState::Apply(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: SetKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            SetMouseButton(MouseButtonIndex(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
            // SDL measures y down from the top of the window; the stored position has its origin
            // at the bottom left.
            live_.mousePosition = {static_cast<float>(event.button.x),
                                   static_cast<float>(screenSize_.y - event.button.y)};
            break;
        case SDL_MOUSEMOTION:
            live_.mousePosition = {static_cast<float>(event.motion.x),
                                   static_cast<float>(screenSize_.y - event.motion.y)};
            // Several motion events can arrive between two samples, so movement adds up until
            // BeginUpdate clears it.
            live_.mouseDelta +=
                glm::vec2(static_cast<float>(event.motion.xrel), static_cast<float>(-event.motion.yrel));
            break;
        case SDL_MOUSEWHEEL: live_.scroll += glm::vec2(event.wheel.preciseX, event.wheel.preciseY); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The SDL button number is used directly as an index into the pad's values, so it is
            // checked first.
            if (event.cbutton.button < SDL_CONTROLLER_BUTTON_MAX) {
                PadsChanged();
                currentPad_ = event.cbutton.which;
                PadFor(event.cbutton.which).values[event.cbutton.button] =
                    event.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f;
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            static constexpr int kAxisControl[] = {kLeftStickX,  kLeftStickY,  kRightStickX,
                                                   kRightStickY, kLeftTrigger, kRightTrigger};
            // Must come before the table lookup below, which has one entry per SDL axis.
            if (event.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) break;
            float value = AxisValue(event.caxis.value);
            // SDL's stick y grows downward; bindings expect up to be positive.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || event.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY)
                value = -value;
            PadsChanged();
            Pad& pad = PadFor(event.caxis.which);
            pad.values[kAxisControl[event.caxis.axis]] = value;
            // The value is stored either way, but a pad becomes current only past the inner ring,
            // so the drift of a resting stick on a second pad does not take over from the one in
            // use.
            if (std::abs(value) > kStickDeadzoneMin) currentPad_ = event.caxis.which;
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            PadsChanged();
            std::erase_if(pads_, [&](const Pad& p) { return p.instance == event.cdevice.which; });
            // Losing the current pad falls back to the last one left in the list; with none left,
            // -1 is also the instance of a pad fed by hand.
            if (currentPad_ == event.cdevice.which) currentPad_ = pads_.empty() ? -1 : pads_.back().instance;
            break;
        case SDL_FINGERDOWN: ApplyFinger(event.tfinger, TouchPhase::Began); break;
        case SDL_FINGERMOTION: ApplyFinger(event.tfinger, TouchPhase::Moved); break;
        case SDL_FINGERUP: ApplyFinger(event.tfinger, TouchPhase::Ended); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                screenSize_ = {event.window.data1, event.window.data2};
            break;
        default: break;
    }
}

void InputState::BeginUpdate() {
    // The old frame has to be saved before it is overwritten, or the pressed and released edges
    // would vanish.
    previous_ = frame_;
    frame_ = live_;
    // A key pressed and released since the last sample is up in keys but still set in keysPressed.
    // It reads as down now and as up in the next sample, which gives both edges.
    frame_.keys |= live_.keysPressed;
    frame_.mouseButtons |= live_.mouseButtonsPressed;
    // The live accumulators start again from zero; frame_ already holds its own copy of them.
    live_.keysPressed.reset();
    live_.mouseButtonsPressed.reset();
    live_.mouseDelta = glm::vec2(0.0f);
    live_.scroll = glm::vec2(0.0f);
    // Motion that stops is a change too: a delta going from (3, 0) back to (0, 0) moves the stamp
    // once more.
    if (frame_.keys != previous_.keys || frame_.mouseButtons != previous_.mouseButtons ||
        !SameBits(frame_.mousePosition, previous_.mousePosition) ||
        !SameBits(frame_.mouseDelta, previous_.mouseDelta) || !SameBits(frame_.scroll, previous_.scroll))
        sampleStamp_ = ++changes_;
    // Copied before ended touches are dropped, so readers still see the Ended phase for one
    // update.
    frameTouches_ = touches_;
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        // A finger that sends no event before the next sample then reads as resting with no
        // movement.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
}

glm::vec2 InputState::Read(const ControlRef& control) const {
    switch (control.device) {
        case InputDevice::Keyboard: return {Key(control.index) ? 1.0f : 0.0f, 0.0f};
        case InputDevice::Mouse:
            switch (control.index) {
                case mouse_control::kPosition: return frame_.mousePosition;
                case mouse_control::kDelta: return frame_.mouseDelta;
                case mouse_control::kScroll: return frame_.scroll;
                case mouse_control::kDeltaX: return {frame_.mouseDelta.x, 0.0f};
                case mouse_control::kDeltaY: return {frame_.mouseDelta.y, 0.0f};
                case mouse_control::kScrollY: return {frame_.scroll.y, 0.0f};
                default: break;
            }
            return {MouseButton(control.index) ? 1.0f : 0.0f, 0.0f};
        case InputDevice::Virtual: return Virtual(control.name);
        case InputDevice::Gamepad: break;
    }
    const auto pad = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == currentPad_; });
    if (pad == pads_.end()) return glm::vec2(0.0f);
    const auto& v = pad->values;
    switch (control.index) {
        case kLeftStick: return StickDeadzone({v[kLeftStickX], v[kLeftStickY]});
        case kRightStick: return StickDeadzone({v[kRightStickX], v[kRightStickY]});
        // A single stick axis goes through the dead zone together with its partner, so it equals
        // the same component of the whole stick. With raw (0.1, 0.5), x reads about 0.094 although
        // 0.1 alone lies inside the inner ring.
        case kLeftStickX: return {StickDeadzone({v[kLeftStickX], v[kLeftStickY]}).x, 0.0f};
        case kLeftStickY: return {StickDeadzone({v[kLeftStickX], v[kLeftStickY]}).y, 0.0f};
        case kRightStickX: return {StickDeadzone({v[kRightStickX], v[kRightStickY]}).x, 0.0f};
        case kRightStickY: return {StickDeadzone({v[kRightStickX], v[kRightStickY]}).y, 0.0f};
        case kDpad:
            // Opposite directions held together cancel to 0.
            return {v[SDL_CONTROLLER_BUTTON_DPAD_RIGHT] - v[SDL_CONTROLLER_BUTTON_DPAD_LEFT],
                    v[SDL_CONTROLLER_BUTTON_DPAD_UP] - v[SDL_CONTROLLER_BUTTON_DPAD_DOWN]};
        // Buttons and triggers come back as stored, without a dead zone; an index out of range
        // reads 0.
        default: return {control.index >= 0 && control.index < kDpad ? v[control.index] : 0.0f, 0.0f};
    }
}

void InputState::SetKey(int scancode, bool down) {
    if (!InRange(scancode)) return;
    live_.keys[scancode] = down;
    if (down) live_.keysPressed[scancode] = true;
}

void InputState::SetMouseButton(int button, bool down) {
    if (button < 0 || button >= 5) return;
    live_.mouseButtons[button] = down;
    if (down) live_.mouseButtonsPressed[button] = true;
}

void InputState::SetMousePosition(glm::vec2 pixels) {
    // The movement is taken from the old position, so this must precede the assignment.
    live_.mouseDelta += pixels - live_.mousePosition;
    live_.mousePosition = pixels;
}

void InputState::SetGamepadControl(int control, float value) {
    // The whole stick has no value of its own to set, because Read builds it from its x and y;
    // numbers from there on are refused.
    if (control < 0 || control >= kLeftStick) return;
    PadsChanged();
    // Writes to the current pad, creating one with instance -1 if no pad has been used yet.
    PadFor(currentPad_).values[control] = value;
}

void InputState::SetVirtual(const std::string& name, glm::vec2 value) {
    for (VirtualControl& c : virtual_)
        if (c.name == name) {
            // Writing the same value again leaves the stamp alone, so readers can keep what they
            // worked out from it.
            if (!SameBits(c.value, value)) {
                c.value = value;
                c.stamp = ++changes_;
            }
            return;
        }
    virtual_.push_back({name, value, ++changes_});
}

glm::vec2 InputState::Virtual(const std::string& name) const {
    for (const VirtualControl& c : virtual_)
        if (c.name == name) return c.value;
    return glm::vec2(0.0f);
}

// Entries are zeroed and not erased, because readers may hold their places. Those already zero
// keep their stamp.
void InputState::ClearVirtual() {
    for (VirtualControl& c : virtual_)
        if (!SameBits(c.value, glm::vec2(0.0f))) {
            c.value = glm::vec2(0.0f);
            c.stamp = ++changes_;
        }
}

int InputState::VirtualPlace(const std::string& name) const {
    for (std::size_t i = 0; i < virtual_.size(); ++i)
        if (virtual_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The returned reference points into pads_ and is good only until a pad is added or removed, so
// callers use it at once.
InputState::Pad& InputState::PadFor(int instance) {
    for (Pad& p : pads_)
        if (p.instance == instance) return p;
    pads_.push_back(Pad{instance, {}});
    return pads_.back();
}

void InputState::ApplyFinger(const SDL_TouchFingerEvent& finger, TouchPhase phase) {
    const glm::vec2 position = ToScreen(finger.x, finger.y);
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == finger.fingerId; });
    // A move or lift of a finger whose start was not recorded is dropped.
    if (it == touches_.end()) {
        if (phase != TouchPhase::Began) return;
        touches_.push_back({finger.fingerId, position, glm::vec2(0.0f), TouchPhase::Began});
        return;
    }
    // Adds up over the events of one update, while position keeps the latest.
    it->deltaPosition += position - it->position;
    it->position = position;
    // A finger that went down during this update stays "began" for it; ending wins over everything.
    if (phase == TouchPhase::Ended || it->phase != TouchPhase::Began) it->phase = phase;
}

// Takes 0..1 coordinates measured from the top left: on a 1280x720 screen, (0.25, 0.25) becomes
// (320, 540).
glm::vec2 InputState::ToScreen(float x, float y) const {
    return {x * static_cast<float>(screenSize_.x), (1.0f - y) * static_cast<float>(screenSize_.y)};
}

}  // namespace engine
