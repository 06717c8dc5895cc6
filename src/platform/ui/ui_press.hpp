#pragma once
// Pressing UI controls by name, for scripted runs and tests: the control at a path (from the roots of
// the loaded scenes) gets a whole press (down, up, click) as a finger would give it, whatever lies on
// top of it.
#include <string>

namespace engine {

class Engine;

namespace ui {

// False, with a warning naming the path, when no active object is there, nothing on it or above it
// takes a press, or the button or toggle is not interactable.
bool PressButton(Engine& engine, const std::string& path);

}  // namespace ui
}  // namespace engine
