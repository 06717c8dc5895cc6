#pragma once
// A menu pop-up (offers, notices, the exit question): buttons show and hide it by name.
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class PopupPanel : public engine::Component {
public:
    void Show();
    void Hide();
    // The exit question's yes button: the game ends at the end of the frame.
    void QuitGame();
    void DeclareFields(engine::FieldSet& f) override;
};

}  // namespace tricircuit
