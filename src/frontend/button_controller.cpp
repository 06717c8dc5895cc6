/*
 * Carries out one of four menu actions, chosen by the button's type, when its button is clicked.
 * Choosing an environment only stores its number and lights its picture; a later click on a race
 * button reads that number back and loads the scene, so the preferences store is the link between
 * the two buttons. Start hooks up the click and looks up the canvas manager, which panel switching
 * relies on.
 */
#include "frontend/button_controller.hpp"

#include "frontend/canvas_manager.hpp"
#include "frontend/ui_manager.hpp"
#include "garage/car_properties.hpp"
#include "garage/car_selection_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/ui_tweens.hpp"
#include "playerdata/pref_keys.hpp"
#include "presentation/sound_manager.hpp"
#include "race/screen_fader.hpp"

namespace tricircuit {
namespace {

void Click() {
    if (SoundManager* sound = SoundManager::Existing()) sound->ButtonClick();
}

}  // namespace

void ButtonController::DeclareFields(engine::FieldSet& f) {
    f("buttonType", buttonType)("panelToSwitch", panelToSwitch)("carToSwitch", carToSwitch);
    f("selectedEnvir", selectedEnvir);
    f.Operation("OnButtonClicked", &ButtonController::OnButtonClicked);
    f.Operation("LoadScene", &ButtonController::LoadScene);
}

void ButtonController::Start() {
    menuButton = gameObject()->GetComponent<engine::Button>();
    if (menuButton) menuButton->onClick.AddListener([this] { OnButtonClicked(); });
    canvasManager = CanvasManager::Instance();
}

void ButtonController::OnButtonClicked() {
    UIManager* menu = UIManager::Instance();
    switch (buttonType) {
        case ButtonType::SwitchPanel:
            if (canvasManager) canvasManager->SwitchCanvas(panelToSwitch);
            Click();
            break;
        case ButtonType::LoadGamePlay:
            Click();
            if (menu && menu->LoadingSplash) menu->LoadingSplash->SetActive(true);
            // The scene loads only when the bar has run to 1 after four seconds; a menu without a
            // bar loads it at once.
            if (menu && menu->LaodingBar)
                engine::ui::TweenValue(*menu->LaodingBar, 1.0f, kLoadingSeconds).OnComplete([this] { LoadScene(); });
            else LoadScene();
            break;
        case ButtonType::CarSwitch:
            if (CarSelectionManager* cars = CarSelectionManager::Existing()) cars->SwitchCar(carToSwitch);
            if (CarProperties* garage = CarProperties::Existing()) garage->SetCar();
            // Showing an unlocked car selects it: the highlight follows.
            if (menu) menu->SetIconHighlight();
            break;
        case ButtonType::EnvironmentSelection: {
            engine().prefs.SetInt(PrefKeys::SelectedEnv, static_cast<int>(selectedEnvir));
            // Environments count from 1 and the pictures from 0, so environment 2 lights picture 1
            // and switches the others off.
            if (menu)
                for (std::size_t i = 0; i < menu->LevelImages.size(); ++i)
                    if (menu->LevelImages[i])
                        menu->LevelImages[i]->SetActive(static_cast<int>(i) == static_cast<int>(selectedEnvir) - 1);
            // A newly chosen environment starts at level 1, whatever level was stored before.
            engine().prefs.SetInt(PrefKeys::SelectedLvl, 1);
            break;
        }
    }
}

void ButtonController::LoadScene() {
    static const char* const kScenes[] = {"Desert", "Jungle", "Chess"};
    const int env = engine().prefs.GetInt(PrefKeys::SelectedEnv);
    // The range check keeps the index inside the three names: 1 gives Desert, 3 gives Chess, and 0
    // or 4 loads nothing.
    if (env >= 1 && env <= 3) Fader::LoadScene(engine(), kScenes[env - 1]);
}

}  // namespace tricircuit
