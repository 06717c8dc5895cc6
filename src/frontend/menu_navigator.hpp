#pragma once
// Keyboard and game-pad use of the menus: the arrow keys or the left stick move a focus frame to the
// nearest button in that direction, Enter or the pad's A button presses it. The buttons in play are
// those of the topmost canvas that has any; while a pop-up (one of the popups, or a child of a modal
// root) is open, only its buttons. A race screen navigates its pop-ups only, so the driving keys move
// no focus while racing.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace engine {
class Button;
}

namespace tricircuit {

class MenuNavigator : public engine::Component {
public:
    // Designer fields
    engine::GameObject* focusFrame = nullptr;     // drawn over the focused button
    std::vector<engine::GameObject*> modalRoots;  // parents of pop-ups that take the focus while open
    std::vector<engine::GameObject*> popups;      // single pop-ups that take the focus while open
    bool onlyInPopups = false;                    // no pop-up open: nothing takes the focus (a race screen)

    // Moves the focus one step (x, y of -1, 0 or 1); true when it moved.
    bool Move(glm::ivec2 direction);
    // Presses the focused button, as a tap would.
    bool Submit();
    engine::Button* focused() const;

    void Update() override;
    void DeclareFields(engine::FieldSet& f) override;

private:
    std::vector<engine::Button*> Candidates() const;
    void Focus(engine::Button* button);

    // Run-time state
    std::uint64_t focusedId_ = 0;  // the focused button's object
    glm::vec2 lastAxes_{0.0f};
};

}  // namespace tricircuit
