/*
 * Switches its own game object on or off and passes a quit request to the engine, with all three
 * methods registered as operations.
 */
#include "frontend/popup_panel.hpp"

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"

namespace tricircuit {

void PopupPanel::DeclareFields(engine::FieldSet& f) {
    f.Operation("Show", &PopupPanel::Show)
        .Operation("Hide", &PopupPanel::Hide)
        .Operation("QuitGame", &PopupPanel::QuitGame);
}

void PopupPanel::Show() { gameObject()->SetActive(true); }
void PopupPanel::Hide() { gameObject()->SetActive(false); }

void PopupPanel::QuitGame() {
    engine::Log::Info("Quit from the menu");
    engine().RequestQuit();
}

}  // namespace tricircuit
