/*
 * Drives the tutorial's prompts by switching panels on and changing time scale and listener volume
 * together. EnableTutorial and ChangeTutorial freeze the game on a prompt, and SetTime sets it
 * going again with sound. EndTuorial schedules TutorialFinish, which freezes the race once more,
 * slides in the end panel and sets the IsTutorial preference to 0.
 */
#include "race/tutorial_manager.hpp"

#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_tweens.hpp"
#include "playerdata/pref_keys.hpp"
#include "race/game_manager.hpp"

namespace tricircuit {

void TutorialManager::DeclareFields(engine::FieldSet& f) {
    f("firstTutorialToshow", firstTutorialToshow)("endTutorialPanel", endTutorialPanel);
    f.Operation("EnableTutorial", &TutorialManager::EnableTutorial);
    f.Operation("ChangeTutorial", &TutorialManager::ChangeTutorial);
    f.Operation("SetTime", &TutorialManager::SetTime);
    f.Operation("EndTuorial", &TutorialManager::EndTuorial);
    f.Operation("TutorialFinish", &TutorialManager::TutorialFinish);
    f.Operation("Activate", &TutorialManager::Activate);
}

void TutorialManager::SetTimeAndVolume(engine::Engine& engine, float timeScale, float volume) {
    engine.time.timeScale = timeScale;
    if (auto* audio = engine.GetSubsystem<engine::AudioSystem>()) audio->SetListenerVolume(volume);
}

void TutorialManager::EnableTutorial() {
    SetTimeAndVolume(engine(), 0.0f, 0.0f);
    if (firstTutorialToshow) firstTutorialToshow->SetActive(true);
}

// Stores the new prompt before showing it, so a later EnableTutorial shows this one again. The
// previous prompt is not hidden here.
void TutorialManager::ChangeTutorial(engine::GameObject* nextTutorial) {
    firstTutorialToshow = nextTutorial;
    EnableTutorial();
}

void TutorialManager::SetTime(float timeValue) { SetTimeAndVolume(engine(), timeValue, 1.0f); }

// The delay counts game time, so the time scale has to leave 0 first; while frozen, the ten
// seconds would never pass.
void TutorialManager::EndTuorial() {
    engine().time.timeScale = 1.0f;
    Invoke("TutorialFinish", kFinishDelay);
}

void TutorialManager::TutorialFinish() {
    SetTimeAndVolume(engine(), 0.0f, 1.0f);
    if (GameManager* race = GameManager::instance; race && race->pauseButton) race->pauseButton->interactable = true;
    if (endTutorialPanel) {
        endTutorialPanel->SetActive(true);
        // Only the panel's first child moves, and only if it has a RectTransform. The slide runs
        // in real time because the time scale is already 0.
        if (endTutorialPanel->childCount() > 0)
            if (auto* slide = endTutorialPanel->GetChild(0)->GetComponent<engine::RectTransform>())
                engine::ui::TweenAnchoredPositionX(*slide, kEndPanelX, kEndPanelSeconds);
    }
    if (auto* audio = engine().GetSubsystem<engine::AudioSystem>()) audio->SetListenerVolume(0.0f);
    engine().prefs.SetInt(PrefKeys::IsTutorial, 0);
}

void TutorialManager::Activate(engine::GameObject* objectToActive) { StartCoroutine(ActivateLater(objectToActive)); }

engine::Routine TutorialManager::ActivateLater(engine::GameObject* object) {
    // Waits in real time, as a prompt may have frozen the game and a game-time wait would then not
    // end.
    co_await engine::WaitForSecondsRealtime(0.5);
    if (object) object->SetActive(true);
}

}  // namespace tricircuit
