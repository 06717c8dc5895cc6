#pragma once
// The primary pointer of the showroom controls: the first touch, else the left mouse button.
#include <glm/glm.hpp>

#include "platform/input/input.hpp"

namespace tricircuit::PrimaryPointer {

inline bool Held() { return engine::Input::touchCount() > 0 || engine::Input::GetMouseButton(0); }

inline bool PressedThisFrame() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
    return engine::Input::GetMouseButtonDown(0);
}

// Pixels from the bottom-left corner.
inline glm::vec2 Position() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
    return engine::Input::mousePosition();
}

}  // namespace tricircuit::PrimaryPointer
