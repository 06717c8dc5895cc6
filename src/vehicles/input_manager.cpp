/*
 * Holds the latest move vector and two button flags between the callbacks that write them and the
 * getters that read them. Reading a flag through its getter clears it, so a press goes to the
 * first reader only.
 */
#include "vehicles/input_manager.hpp"

#include "platform/base/log.hpp"

namespace tricircuit {
namespace {

// In any other phase the flag stays as it was.
void SetFlag(bool& flag, const engine::CallbackContext& context) {
    if (context.performed()) flag = true;
    else if (context.cancelled()) flag = false;
}

}  // namespace

InputManager* InputManager::instance = nullptr;

void InputManager::Awake() {
    // A second manager is only reported; it still becomes the instance, and the first one's
    // OnDestroy then leaves it in place.
    if (instance) engine::Log::Error("Found more than one Input Manager in the scene.");
    instance = this;
}

void InputManager::OnDestroy() {
    // The scene that owned it is gone; a stale instance would point at freed memory.
    if (instance == this) instance = nullptr;
}

void InputManager::MovePressed(const engine::CallbackContext& context) {
    if (context.performed() || context.cancelled()) moveDirection = context.ReadValue<glm::vec2>();
}

void InputManager::JumpPressed(const engine::CallbackContext& context) { SetFlag(jumpPressed, context); }

void InputManager::ExitPressed(const engine::CallbackContext& context) { SetFlag(exitPressed, context); }

bool InputManager::GetJumpPressed() {
    const bool result = jumpPressed;
    jumpPressed = false;
    return result;
}

bool InputManager::GetExitPressed() {
    const bool result = exitPressed;
    exitPressed = false;
    return result;
}

}  // namespace tricircuit
