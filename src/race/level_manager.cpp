/*
 * Selects the level and track of a race scene, then runs the countdown that releases the karts.
 * OnEnable reads the stored choice and ends in LoadLevel, which activates one level; Start takes
 * that level's length and leads through StartLevel and StartRoutine to CountDown. Karts are not
 * called at the start: they see it through RaceState, which holds the addresses of this object's
 * fields from Awake until OnDestroy.
 */
#include "race/level_manager.hpp"

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "playerdata/pref_keys.hpp"
#include "race/game_manager.hpp"
#include "race/screen_fader.hpp"
#include "vehicles/arcade_ai_vehicle_controller.hpp"
#include "vehicles/arcade_vehicle_controller.hpp"
#include "vehicles/race_state.hpp"

namespace tricircuit {

LevelManager* LevelManager::Instance = nullptr;
bool LevelManager::isTutorial = false;

namespace {
// With nothing stored the default 1 applies, so a new player gets the tutorial race.
bool TutorialRace(const engine::Prefs& prefs) { return prefs.GetInt(PrefKeys::IsTutorial, 1) == 1; }
}  // namespace

void LevelManager::DeclareFields(engine::FieldSet& f) {
    f("startPosition", startPosition)("levelNoText", levelNoText)("countDownText", countDownText);
    f("countDownSound", countDownSound)("countDownBeep", countDownBeep)("goSound", goSound);
    f("mainCamera", mainCamera)("pathTrackSlider", pathTrackSlider);
    f.Operation("StartLevel", &LevelManager::StartLevel);
    f.Operation("OnNext", &LevelManager::OnNext);
    f.Operation("LoadLevel", &LevelManager::LoadLevel);
    DeclareTutorialOperations(f);
}

// The karts read the race's start, track length and waypoints from this loader's fields.
void LevelManager::Awake() {
    // Addresses are stored, not values, so later writes to either field reach the readers without
    // another call.
    RaceState& race = RaceState::Current();
    race.started = &isGameStarted;
    race.trackLength = &totalTrackDistance;
}

// Selection: runs when the scene loads, before any first frame, so the chosen level and track are active
// when the karts place themselves.
void LevelManager::OnEnable() {
    engine::Prefs& prefs = engine().prefs;
    allLevels = gameObject()->GetComponentsInChildren<Level>(true);
    const int env = prefs.GetInt(PrefKeys::SelectedEnv);
    selectedSubLevel = prefs.GetInt(PrefKeys::TrackLevel(env), 0);
    // Must be set before LoadLevel: activating a level runs Level::OnEnable, which reads
    // selectedSubLevel and startPosition through it.
    Instance = this;
    for (Level* level : allLevels) level->gameObject()->SetActive(false);

    if (TutorialRace(prefs)) {
        LoadLevel(1);
        return;
    }
    if (startPosition.empty()) {
        engine::Log::Error("LevelManager on '" + gameObject()->Path() + "' has no tracks in startPosition");
        return;
    }
    if (selectedSubLevel < 0 || selectedSubLevel >= static_cast<int>(startPosition.size())) {
        // A stored index past the list (the scene's track list was shortened): race the first track.
        engine::Log::Warning("Stored track index " + std::to_string(selectedSubLevel) + " of environment " +
                             std::to_string(env) + " is outside the " + std::to_string(startPosition.size()) +
                             " tracks of this scene; racing track 0");
        // Only the field is corrected, the stored preference keeps its value; Level therefore
        // takes the index from here.
        selectedSubLevel = 0;
    }
    for (TrackLevel* track : startPosition)
        if (track) track->gameObject()->SetActive(false);
    TrackLevel* chosen = startPosition[selectedSubLevel];
    if (!chosen) {
        engine::Log::Error("LevelManager: startPosition entry " + std::to_string(selectedSubLevel) + " is empty");
        return;
    }
    chosen->gameObject()->SetActive(true);
    engine::GameObject* parent = chosen->gameObject()->parent();
    Level* owner = parent ? parent->GetComponent<Level>() : nullptr;
    if (!owner) {
        engine::Log::Error("Track '" + chosen->gameObject()->Path() + "' is not a child of a level object");
        return;
    }
    // The track decides the level: its parent's Index replaces whatever level number was stored.
    prefs.SetInt(PrefKeys::SelectedLvl, owner->Index);
    LoadLevel(prefs.GetInt(PrefKeys::SelectedLvl));
    levelCounter = prefs.GetInt(PrefKeys::LevelCounter, 0);
}

void LevelManager::LoadLevel(int Index) {
    if (previousLevel) previousLevel->gameObject()->SetActive(false);
    Level* found = nullptr;
    // If two levels share an Index, the first one found is used.
    for (Level* level : allLevels)
        if (level->Index == Index) {
            found = level;
            break;
        }
    if (!found) return;
    found->gameObject()->SetActive(true);
    currentLevel = previousLevel = found;
    // The karts get the address of the level's own list, which Level::OnEnable fills on
    // activation.
    RaceState::Current().waypoints = &found->waypoints;
    if (levelNoText) levelNoText->SetText("LEVEL: " + std::to_string(found->Index));
}

void LevelManager::Start() {
    if (countDownText) countDownText->gameObject()->SetActive(false);
    // OnEnable has chosen currentLevel by now; if the selection failed it is null and the length
    // stays 0.
    if (!TutorialRace(engine().prefs) && currentLevel) totalTrackDistance = currentLevel->pathDistance;
    Invoke("StartLevel", 0.0f);
}

// "GO!" stands for a moment as the karts set off.
engine::Routine LevelManager::ShowGo() {
    if (countDownSound && goSound) countDownSound->PlayOneShot(goSound);
    if (!countDownText) co_return;
    countDownText->SetText("GO!");
    co_await engine::WaitForSeconds(0.8f);
    if (countDownText) countDownText->gameObject()->SetActive(false);
}

void LevelManager::StartLevel() { StartCoroutine(StartRoutine()); }

engine::Routine LevelManager::StartRoutine() {
    co_await engine::WaitForSecondsRealtime(0);
    if (currentLevel && currentLevel->introCam) currentLevel->introCam->SetActive(false);
    if (mainCamera) mainCamera->SetActive(true);
    // The player and the AI karts are preset before the countdown starts, while isGameStarted is
    // still false.
    if (GameManager::player) GameManager::player->PresetValues();
    if (GameManager::instance)
        for (ArcadeAiVehicleController* ai : GameManager::instance->allAiCars)
            if (ai) ai->PresetValues();
    StartCoroutine(CountDown());
}

engine::Routine LevelManager::CountDown() {
    if (countDownText) countDownText->gameObject()->SetActive(true);
    int count = 3;
    // Counting from 3, the loop shows 3, 2 and 1 with a one-second wait after each; count is then
    // 0 and the loop ends, so the start comes about three seconds after the first number and 0 is
    // never shown.
    do {
        if (countDownText) countDownText->SetText(std::to_string(count));
        if (countDownSound && countDownBeep) countDownSound->PlayOneShot(countDownBeep);
        engine::Log::Info("Countdown " + std::to_string(count));
        co_await engine::WaitForSeconds(1);
        --count;
    } while (count > 0);
    // Set before ShowGo, so the karts may drive while "GO!" is still on screen.
    isGameStarted = true;
    StartCoroutine(ShowGo());
    engine::Log::Info("Race started");
    GameManager* race = GameManager::instance;
    // Without a race controller the race still starts; only the panels are skipped.
    if (!race) co_return;
    if (TutorialRace(engine().prefs)) {
        // SetTime makes the button usable again when the player resumes from a prompt.
        if (race->pauseButton) race->pauseButton->interactable = false;
        if (race->tutorial) race->tutorial->SetActive(true);
        StartCoroutine(TutorialRoutine());
    } else if (race->gameplayPanel) {
        race->gameplayPanel->SetActive(true);
    }
}

void LevelManager::OnNext() {
    if (!currentLevel) return;
    // Wraps after the last level, which relies on Index running from 1 to the number of levels:
    // with five levels, 2 leads to 3 and 5 leads to 1.
    const int next = currentLevel->Index == static_cast<int>(allLevels.size()) ? 1 : currentLevel->Index + 1;
    engine().prefs.SetInt(PrefKeys::CurrentLevel, next);
    if (engine::Scene* scene = engine().activeScene()) Fader::LoadScene(engine(), scene->name);
}

void LevelManager::OnDestroy() {
    // Another loader may have registered itself already, so only this object's own entry is
    // cleared.
    if (Instance == this) Instance = nullptr;
    RaceState& race = RaceState::Current();
    // RaceState must not keep pointers into this loader or its level once they are gone.
    RaceState::Release(race.started, &isGameStarted);
    RaceState::Release(race.trackLength, &totalTrackDistance);
    if (currentLevel) RaceState::Release(race.waypoints, &currentLevel->waypoints);
}

}  // namespace tricircuit
