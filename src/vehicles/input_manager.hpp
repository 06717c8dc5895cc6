#pragma once
// An older input holder kept for scenes that bind input callbacks to it: it stores the last move
// direction and the jump and exit flags. No gameplay code reads it; the kart uses CarInputs.
#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/input/input_action.hpp"

namespace tricircuit {

class InputManager : public engine::Component {
public:
    static InputManager* instance;

    // Run-time state
    glm::vec2 moveDirection{0.0f};
    bool jumpPressed = false;
    bool exitPressed = false;

    void Awake() override;
    void OnDestroy() override;

    // Input callbacks: performed sets, cancelled clears (the move takes the context's value on both).
    void MovePressed(const engine::CallbackContext& context);
    void JumpPressed(const engine::CallbackContext& context);
    void ExitPressed(const engine::CallbackContext& context);

    glm::vec2 GetMoveDirection() const { return moveDirection; }
    // Read once: the flag clears as it is read.
    bool GetJumpPressed();
    bool GetExitPressed();
    void RegisterJumpPressedThisFrame() { jumpPressed = false; }
    void RegisterExitPressedThisFrame() { exitPressed = false; }
};

}  // namespace tricircuit
