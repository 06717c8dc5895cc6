#pragma once
// Keyboard and game-pad use of the menus: the arrow keys or the left stick move a focus frame to the
// nearest button in that direction, Enter or the pad's A button presses it. The buttons in play are
// those of the topmost canvas that has any; while a pop-up (one of the popups, or a child of a modal
// root) is open, only its buttons. A race screen navigates its pop-ups only, so the driving keys move
// no focus while racing (an advert drawn over it still takes the keys). Escape or the pad's B presses the way back on
// show (a panel's back button, a pop-up's close button), the first of `backButtons` by name; the focus then goes back
// to the button that opened the panel or pop-up. Pressing a colour spectrum takes it in hand: the arrows then move its
// thumb until Enter or Escape lets it go.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace engine {
class Button;
}

namespace tricircuit {

class ColorPickerWheelUI;

class MenuNavigator : public engine::Component {
public:
    // Designer fields
    engine::GameObject* focusFrame = nullptr;       // drawn over the focused button
    std::vector<engine::GameObject*> modalRoots;    // parents of pop-ups that take the focus while open
    std::vector<engine::GameObject*> popups;        // single pop-ups that take the focus while open
    bool onlyInPopups = false;                      // no pop-up open: nothing takes the focus (a race screen)
    std::vector<std::string> backButtons;           // names of the ways back, the preferred first
    std::vector<std::string> firstButtons;          // names the focus lands on first when shown, in order
    float pickerStep = 0.1f;                        // a push moves a held spectrum's thumb by this share of it
    glm::vec4 heldColor{1.0f, 0.72f, 0.16f, 0.2f};  // the focus frame while a spectrum is in hand

    // Moves the focus one step (x, y of -1, 0 or 1); true when it moved.
    bool Move(glm::ivec2 direction);
    // Presses the focused button, as a tap would.
    bool Submit();
    // Presses the way back on show; false when there is none.
    bool Back();
    // Puts the focus frame on a button (none: hides it).
    void Focus(engine::Button* button);
    engine::Button* focused() const;
    // The spectrum the arrows move, when one is in hand.
    ColorPickerWheelUI* heldPicker() const;

    void Start() override;
    void Update() override;
    void DeclareFields(engine::FieldSet& f) override;

private:
    std::vector<engine::Button*> Candidates() const;
    bool FocusFirst();
    bool FocusOpener(const std::vector<engine::Button*>& candidates);
    bool InPlay(const engine::Button* button) const;
    void Hold(ColorPickerWheelUI* picker);
    void StepPicker(glm::ivec2 direction);
    engine::GameObject* frame() const;

    // Run-time state
    std::uint64_t focusedId_ = 0;    // the focused button's object
    std::uint64_t frameId_ = 0;      // the focus frame's object (it goes when the button it sits on goes)
    std::uint64_t heldId_ = 0;       // the spectrum in hand
    std::uint64_t ownCanvasId_ = 0;  // this screen's canvas (the focus frame's at start)
    // Buttons that left play while focused (a panel they opened replaced their screen, a pop-up covered
    // them), the latest last: the focus goes back to the latest one on show again (after BACK, once the
    // pop-up closes), so it lands on the button that opened what was just closed.
    std::vector<std::uint64_t> openers_;
    glm::vec4 frameColor_{1.0f};
    bool usingKeys_ = false;  // a key or pad moved the focus: a vanished focus passes on to the next panel
    glm::vec2 lastAxes_{0.0f};
};

}  // namespace tricircuit
