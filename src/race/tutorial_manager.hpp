#pragma once
// The first-run tutorial race's prompts: freezes the game (time scale 0, sound off) on a prompt until
// the player presses its button, and ends the tutorial ten seconds of game time after its last prompt
// with the end panel sliding in. The prompts' texts, pictures, order and buttons are designer UI.
#include "platform/core/fields.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/singleton.hpp"

namespace tricircuit {

class TutorialManager : public engine::Singleton<TutorialManager> {
public:
    static constexpr float kFinishDelay = 10.0f;     // s of game time from EndTuorial to the end panel
    static constexpr float kEndPanelX = 416.0f;      // anchored x the end panel's first child slides to
    static constexpr float kEndPanelSeconds = 0.5f;  // s of real time

    // Designer fields
    engine::GameObject* firstTutorialToshow = nullptr;  // the prompt shown next
    engine::GameObject* endTutorialPanel = nullptr;

    void EnableTutorial();
    void ChangeTutorial(engine::GameObject* nextTutorial);
    void SetTime(float timeValue);
    void EndTuorial();
    void TutorialFinish();
    void Activate(engine::GameObject* objectToActive);

    void DeclareFields(engine::FieldSet& f) override;

    // Time scale and listener volume together: a frozen prompt is a silent one.
    static void SetTimeAndVolume(engine::Engine& engine, float timeScale, float volume);

private:
    engine::Routine ActivateLater(engine::GameObject* object);
};

}  // namespace tricircuit
