// The level loader's part in the tutorial race: the prompt chain's timing between prompts, the skip and
// the routine that freezes the game on the first prompt when the countdown ends.
#include "platform/core/engine.hpp"
#include "playerdata/pref_keys.hpp"
#include "race/game_manager.hpp"
#include "race/level_manager.hpp"
#include "race/tutorial_manager.hpp"

namespace tricircuit {

void LevelManager::DeclareTutorialOperations(engine::FieldSet& f) {
    f.Operation("ShowNextTutorial", &LevelManager::ShowNextTutorial);
    f.Operation("ShowPompt", &LevelManager::ShowPompt);
    f.Operation("ShowSkipAble", &LevelManager::ShowSkipAble);
    f.Operation("SetTime", &LevelManager::SetTime);
    f.Operation("EnableTutorial", &LevelManager::EnableTutorial);
    f.Operation("SetTutorialCheck", &LevelManager::SetTutorialCheck);
}

void LevelManager::ShowNextTutorial(engine::GameObject* tuturialtoShow) {
    nextTutorial = tuturialtoShow;
    TutorialManager::SetTimeAndVolume(engine(), 1.0f, 1.0f);
    Invoke("ShowPompt", kPromptDelay);
}

void LevelManager::ShowPompt() {
    if (nextTutorial) nextTutorial->SetActive(true);
    TutorialManager::SetTimeAndVolume(engine(), 0.0f, 0.0f);
}

void LevelManager::ShowSkipAble() {
    if (GameManager* race = GameManager::instance; race && race->tutorialSkipPanel)
        race->tutorialSkipPanel->SetActive(true);
}

void LevelManager::SetTime(float timeValue) {
    TutorialManager::SetTimeAndVolume(engine(), timeValue, 1.0f);
    if (GameManager* race = GameManager::instance; race && race->pauseButton) race->pauseButton->interactable = true;
    // Resuming from a prompt this way counts as having done the tutorial.
    engine().prefs.SetInt(PrefKeys::IsTutorial, 0);
}

void LevelManager::EnableTutorial() {
    TutorialManager::SetTimeAndVolume(engine(), 0.0f, 0.0f);
    if (GameManager* race = GameManager::instance; race && race->tutorial) race->tutorial->SetActive(true);
    if (TutorialManager* tutorial = TutorialManager::Instance(); tutorial && tutorial->firstTutorialToshow)
        tutorial->firstTutorialToshow->SetActive(true);
}

void LevelManager::SetTutorialCheck() { isTutorial = true; }

engine::Routine LevelManager::TutorialRoutine() {
    co_await engine::WaitForSeconds(0.3);
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->EnableTutorial();
}

}  // namespace tricircuit
