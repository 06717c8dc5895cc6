#pragma once
// The general menu button: switches the panel, starts the race of the stored environment behind the
// loading screen, switches the displayed car or chooses an environment.
#include "frontend/panel_type.hpp"
#include "game/enums.hpp"
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/button.hpp"

namespace tricircuit {

class CanvasManager;

class ButtonController : public engine::Component {
public:
    static constexpr float kLoadingSeconds = 4.0f;

    // Designer fields
    ButtonType buttonType = ButtonType::SwitchPanel;
    PanelType panelToSwitch = PanelType::None;
    CarType carToSwitch = CarType::None;
    Envir selectedEnvir = Envir::None;

    // Run-time state
    CanvasManager* canvasManager = nullptr;
    engine::Button* menuButton = nullptr;

    void Start() override;
    void DeclareFields(engine::FieldSet& f) override;
    void OnButtonClicked();
    // Loads the race scene of the stored environment; nothing for any other value.
    void LoadScene();
};

}  // namespace tricircuit
