/*
 * Runs the start-up sequence from the terms check to the first scene. Start initialises adverts
 * and leads to SetMainScreen, which either stops at the privacy panel or calls StartGame. From
 * there Loading fills the bar in two tweens with an app-open advert between them, EnterAfterAdvert
 * waits for the advert to close, and EnterGame picks the scene.
 */
#include "frontend/splash_manager.hpp"

#include "game/enums.hpp"
#include "platform/base/log.hpp"
#include "platform/base/random.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/ui_tweens.hpp"
#include "playerdata/pref_keys.hpp"
#include "race/screen_fader.hpp"
#include "services/ads_manager_wrapper.hpp"

namespace tricircuit {

void SplashManager::DeclareFields(engine::FieldSet& f) {
    f("isDemoPlay", isDemoPlay)("mainScreen", mainScreen)("logoSplash", logoSplash);
    f("loadingSplash", loadingSplash)("privacyPanel", privacyPanel)("loadingBar", loadingBar);
    f("audioSource", audioSource);
    f.Operation("SetMainScreen", &SplashManager::SetMainScreen);
    f.Operation("StartGame", &SplashManager::StartGame);
    f.Operation("ButtonClick", &SplashManager::ButtonClick);
}

void SplashManager::Start() {
    // The engine's log stays on: it is how headless runs and players' reports tell what happened.
    if (AdsManagerWrapper::Instance) AdsManagerWrapper::Instance->initialize(true);
    Invoke("SetMainScreen", 0.0f);
}

void SplashManager::SetMainScreen() {
    // A missing key reads as 0, so a first run stops here with the panel up until StartGame is
    // called.
    if (engine().prefs.GetInt(PrefKeys::TermsShown, 0) == 0) {
        if (privacyPanel) privacyPanel->SetActive(true);
        return;
    }
    if (privacyPanel) privacyPanel->SetActive(false);
    if (loadingSplash) loadingSplash->SetActive(true);
    StartGame();
}

void SplashManager::StartGame() {
    // StartGame can be called from SetMainScreen and by operation name; the flag keeps a second
    // call from starting another Loading routine.
    if (loading_) return;
    loading_ = true;
    StartCoroutine(Loading());
}

void SplashManager::ButtonClick(std::string audio) {
    if (audioSource && !audio.empty()) audioSource->PlayOneShot(engine::AudioClip{audio});
}

engine::Routine SplashManager::Loading() {
    co_await engine::WaitForSecondsRealtime(0.5);
    if (privacyPanel) privacyPanel->SetActive(false);
    // The terms count as shown only once Loading gets this far, so a player who quits at the panel
    // meets it again next time.
    engine().prefs.SetInt(PrefKeys::TermsShown, 1);
    if (loadingSplash) loadingSplash->SetActive(true);
    // Without a bar there are no tweens to complete, so this path skips the app-open advert and
    // the wait for it.
    if (!loadingBar) {
        engine::Log::Warning("SplashManager on '" + gameObject()->Path() + "' has no loading bar; entering the game");
        EnterGame();
        co_return;
    }
    // The bar follows fixed durations, 12 to reach half and 4 more to full, not the progress of
    // any loading; the scene is requested only in EnterGame.
    engine::ui::TweenValue(*loadingBar, 0.5f, 12.0f).OnComplete([this] {
        if (AdsManagerWrapper::Instance) AdsManagerWrapper::Instance->ShowAppOpen();
        engine::ui::TweenValue(*loadingBar, 1.0f, 4.0f).OnComplete([this] { StartCoroutine(EnterAfterAdvert()); });
    });
}

// An app-open advert still on the screen when the bar is full holds the game back until it is closed, as
// a phone holds the whole game while an advert covers it: the next scene would otherwise load and start
// its race under the advert.
engine::Routine SplashManager::EnterAfterAdvert() {
    co_await engine::WaitUntil(
        [] { return !AdsManagerWrapper::Instance || !AdsManagerWrapper::Instance->IsShowingFullScreen(); });
    EnterGame();
}

void SplashManager::EnterGame() {
    engine::Prefs& prefs = engine().prefs;
    if (!isDemoPlay) {
        prefs.SetInt(PrefKeys::DemoPlay, 0);
        // A missing key reads as 1, so a new player gets the tutorial, with its car fixed
        // beforehand.
        if (prefs.GetInt(PrefKeys::IsTutorial, 1) != 1) {
            Fader::LoadScene(engine(), "MainMenu");
        } else {
            prefs.SetInt(PrefKeys::SelectedCar, static_cast<int>(CarType::CTR));
            Fader::LoadScene(engine(), "Tutorial");
        }
        return;
    }
    prefs.SetInt(PrefKeys::DemoPlay, 1);
    const int env = engine::Random::Range(1, 4);
    prefs.SetInt(PrefKeys::SelectedCar, engine::Random::Range(1, 9));
    prefs.SetInt(PrefKeys::SelectedLvl, 1);
    static const char* const kScenes[] = {"Desert", "Jungle", "Chess"};
    // The array is indexed by env less one, so env must stay within 1 to 3: a draw of 2 loads
    // Jungle.
    Fader::LoadScene(engine(), kScenes[env - 1]);
}

}  // namespace tricircuit
