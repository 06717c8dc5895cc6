#pragma once
// The legacy input reads by name that game components make (axes, buttons, keys, mouse, touches), over
// the current engine's input system. Without one every read is 0 or false and every write is dropped,
// so components behave in engines that run without input (most tests).
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/input_state.hpp"

namespace engine {

class Input {
public:
    // Axes and buttons: "Horizontal", "Vertical", "Jump", "Fire1", "Fire2", "Fire3", "Submit", "Cancel",
    // "Mouse X", "Mouse Y", "Mouse ScrollWheel".
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // Keys by the names bindings use ("a", "space", "leftArrow", "escape").
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);

    // Mouse buttons: 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition();  // pixels, origin bottom left

    static int touchCount();
    static Touch GetTouch(int index);  // a default touch for an index out of range
    static glm::ivec2 screenSize();

    // Virtual controls ("<Virtual>/name", and the legacy axis of that name).
    static void SetVirtual(const std::string& name, float value);
    static void SetVirtual(const std::string& name, glm::vec2 value);
    static void ReleaseAllVirtual();
};

}  // namespace engine
