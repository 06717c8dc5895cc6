#pragma once
// The level loader of a race scene: activates the stored level and track when the scene loads, then runs
// the intro, the countdown "3", "2", "1" and releases the karts.
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/core/routine.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "race/level.hpp"
#include "race/track_level.hpp"

namespace tricircuit {

class LevelManager : public engine::Component {
public:
    static LevelManager* Instance;  // the loader of the loaded race scene
    static bool isTutorial;         // set by SetTutorialCheck, not read by the game

    // Designer fields
    std::vector<TrackLevel*> startPosition;         // every track, in the order the stored track index counts
    engine::Text* levelNoText = nullptr;            // "LEVEL: n"
    engine::Text* countDownText = nullptr;          // the countdown numbers
    engine::GameObject* mainCamera = nullptr;       // the race camera rig, on at the end of the intro
    engine::Slider* pathTrackSlider = nullptr;      // the progress bar, written by the player's kart
    engine::AudioSource* countDownSound = nullptr;  // plays a beep per number and the "GO!"
    engine::AudioClip countDownBeep;
    engine::AudioClip goSound;

    // Run-time state
    Level* previousLevel = nullptr;  // switched off by the next LoadLevel
    Level* currentLevel = nullptr;
    int levelCounter = 0;      // races completed, from "LevelCounter"
    int selectedSubLevel = 0;  // the stored track index: an index into startPosition

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void DeclareFields(engine::FieldSet& f) override;

    void LoadLevel(int Index);
    // The stored track's entry of startPosition; none when the index is outside it.
    TrackLevel* ActiveTrack() const {
        return selectedSubLevel >= 0 && selectedSubLevel < static_cast<int>(startPosition.size())
                   ? startPosition[selectedSubLevel]
                   : nullptr;
    }
    float GetTrackLength() const { return totalTrackDistance; }
    bool IsLevelStarted() const { return isGameStarted; }
    void SetLevelStart(bool check) { isGameStarted = check; }
    void StartLevel();
    void OnNext();

    // The tutorial race (level_manager_tutorial.cpp)
    static constexpr float kPromptDelay = 3.0f;  // s of game time between a prompt's button and the next prompt
    void ShowNextTutorial(engine::GameObject* tuturialtoShow);
    void ShowPompt();
    void ShowSkipAble();
    void SetTime(float timeValue);
    void EnableTutorial();
    void SetTutorialCheck();

private:
    engine::Routine StartRoutine();
    engine::Routine CountDown();
    engine::Routine ShowGo();
    engine::Routine TutorialRoutine();
    void DeclareTutorialOperations(engine::FieldSet& f);

    std::vector<Level*> allLevels;               // every Level below the loader, inactive ones included
    bool isGameStarted = false;                  // the karts do not drive before
    float totalTrackDistance = 0.0f;             // the level's pathDistance; 0 in the tutorial race
    engine::GameObject* nextTutorial = nullptr;  // the tutorial prompt waiting to be shown
};

}  // namespace tricircuit
