#pragma once
// The state of every input device: keyboard, mouse, game-pads, touches and the virtual controls that
// on-screen controls and scripted drivers write. SDL events and setters change the live state at any
// time; each input update samples it, so a whole frame sees one consistent state and "pressed this
// frame" compares two samples.
#include <SDL2/SDL_events.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/control_path.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    long long fingerId = 0;
    glm::vec2 position{0.0f};  // pixels, origin bottom left
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

class InputState {
public:
    static constexpr int kKeyCount = 512;

    // Applies one SDL event (keys, mouse, game-pad, fingers, window size).
    void Apply(const SDL_Event& event);
    // Samples the live state for the update that begins; the previous sample is kept for edges.
    void BeginUpdate();

    // The sampled value of one control: x for single-axis controls and buttons (0 or 1).
    glm::vec2 Read(const ControlRef& control) const;

    void SetKey(int scancode, bool down);
    void SetMouseButton(int button, bool down);
    void SetMousePosition(glm::vec2 pixels);
    // Sampled state, and the sample before it.
    bool Key(int scancode) const { return InRange(scancode) && frame_.keys[scancode]; }
    bool KeyBefore(int scancode) const { return InRange(scancode) && previous_.keys[scancode]; }
    bool MouseButton(int button) const { return button >= 0 && button < 5 && frame_.mouseButtons[button]; }
    bool MouseButtonBefore(int button) const { return button >= 0 && button < 5 && previous_.mouseButtons[button]; }
    glm::vec2 mousePosition() const { return frame_.mousePosition; }
    // Game-pad controls are numbered as in gamepad_control; values in -1..1 (sticks, y up), 0..1
    // (triggers, buttons). The pad that moved last is the one bindings read.
    void SetGamepadControl(int control, float value);

    void SetVirtual(const std::string& name, glm::vec2 value);
    glm::vec2 Virtual(const std::string& name) const;
    void ClearVirtual();

    // Change stamps: a counter that grows with every change of what Read may return for a control. The
    // stamp of a control is the count when it last changed (0: never), so a reader that saw Stamp() can
    // tell a control that changed since from one that did not. Keyboard and mouse change together, with
    // each sample; game-pads together, whenever any is written; each virtual control on its own.
    std::uint64_t Stamp() const { return changes_; }
    // Virtual controls by place: places never change and a new name is appended, so a reader that kept
    // the places of the names it reads (-1: not written yet) may use them while the count stays the same.
    std::size_t virtualCount() const { return virtual_.size(); }
    int VirtualPlace(const std::string& name) const;
    std::uint64_t VirtualStampAt(int place) const { return place < 0 ? 0 : virtual_[place].stamp; }
    std::uint64_t sampleStamp() const { return sampleStamp_; }  // keyboard and mouse
    std::uint64_t padStamp() const { return padStamp_; }

    const std::vector<Touch>& touches() const { return frameTouches_; }
    glm::ivec2 screenSize() const { return screenSize_; }
    void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }

private:
    struct Pad {
        int instance = -1;  // SDL joystick instance, -1 for a pad fed by hand
        std::array<float, 41> values{};
    };
    struct VirtualControl {
        std::string name;
        glm::vec2 value{0.0f};
        std::uint64_t stamp = 0;
    };

    struct Buttons {
        std::bitset<kKeyCount> keys;
        std::bitset<5> mouseButtons;
        glm::vec2 mousePosition{0.0f};
        glm::vec2 mouseDelta{0.0f};  // pixels since the previous sample
        glm::vec2 scroll{0.0f};      // wheel steps since the previous sample
        // Pressed since the previous sample: a tap released before the next sample still reads as
        // down for that one sample, so a quick key press is never lost on a slow frame.
        std::bitset<kKeyCount> keysPressed;
        std::bitset<5> mouseButtonsPressed;
    };

    static bool InRange(int scancode) { return scancode >= 0 && scancode < kKeyCount; }
    Pad& PadFor(int instance);
    void PadsChanged() { padStamp_ = ++changes_; }
    void ApplyFinger(const SDL_TouchFingerEvent& finger, TouchPhase phase);
    glm::vec2 ToScreen(float x, float y) const;

    Buttons live_;
    Buttons frame_;
    Buttons previous_;
    std::vector<Pad> pads_;
    int currentPad_ = -1;
    std::vector<VirtualControl> virtual_;
    std::vector<Touch> touches_;       // live
    std::vector<Touch> frameTouches_;  // as sampled
    glm::ivec2 screenSize_{1280, 720};
    std::uint64_t changes_ = 0;
    std::uint64_t sampleStamp_ = 0;  // keyboard and mouse
    std::uint64_t padStamp_ = 0;
};

}  // namespace engine
