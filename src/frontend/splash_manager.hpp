#pragma once
// The start-up scene "Splash": starts the advert service, shows the privacy and consent panel on the
// very first run, fills the loading bar while an app-open advert gets its chance, then enters the game:
// the first-run tutorial race, the main menu, or (in a demonstration build) a random race.
#include <string>

#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/core/routine.hpp"
#include "platform/ui/slider.hpp"

namespace tricircuit {

class SplashManager : public engine::Component {
public:
    // Designer fields
    bool isDemoPlay = false;                      // launch a demonstration race instead of the menu
    engine::GameObject* mainScreen = nullptr;     // not read
    engine::GameObject* logoSplash = nullptr;     // not read
    engine::GameObject* loadingSplash = nullptr;  // the loading screen with the bar
    engine::GameObject* privacyPanel = nullptr;   // the privacy and consent panel
    engine::Slider* loadingBar = nullptr;         // 0..1
    engine::AudioSource* audioSource = nullptr;   // plays the panel's button sounds

    void Start() override;
    void DeclareFields(engine::FieldSet& f) override;

    void SetMainScreen();
    // Bound to the consent panel's accept button.
    void StartGame();
    // Bound to the panel's buttons: plays the named sound once.
    void ButtonClick(std::string audio);

private:
    engine::Routine Loading();
    engine::Routine EnterAfterAdvert();
    void EnterGame();
    bool loading_ = false;  // the loading routine has started (a second accept does nothing)
};

}  // namespace tricircuit
