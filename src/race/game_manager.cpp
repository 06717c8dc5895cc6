/*
 * Sets a race up, takes the pause, confirm and fire keys while it runs, fills the result table and
 * leaves for the next scene. Awake publishes the manager, lends RaceState pointers to its own
 * flags and picks the player's car; Start reads the power-ups through that choice, so it relies on
 * Awake having run. A pause sets the flag at once and leaves the clock to a coroutine. OnContinue
 * and GotoMain go through the loading bar before a scene is loaded, and the next track is passed
 * on in the preferences. OnDestroy takes the shared pointers back.
 */
#include "race/game_manager.hpp"

#include <algorithm>
#include <limits>

#include "platform/audio/audio_system.hpp"
#include "platform/base/log.hpp"
#include "platform/base/random.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input_action.hpp"
#include "platform/ui/ui_tweens.hpp"
#include "playerdata/pref_keys.hpp"
#include "presentation/sound_manager.hpp"
#include "race/car_data_holder.hpp"
#include "race/level_manager.hpp"
#include "race/race_manager.hpp"
#include "race/scps_manager.hpp"
#include "race/screen_fader.hpp"
#include "services/ads_manager_wrapper.hpp"
#include "services/analytics_tracker.hpp"
#include "vehicles/arcade_ai_vehicle_controller.hpp"
#include "vehicles/arcade_vehicle_controller.hpp"
#include "vehicles/car_selection_controller.hpp"
#include "vehicles/power_up_effects.hpp"
#include "vehicles/race_state.hpp"

namespace tricircuit {

// Set in Awake and cleared in OnDestroy, so it is null outside a race and callers have to test it.
GameManager* GameManager::instance = nullptr;
ArcadeVehicleController* GameManager::player = nullptr;

namespace {

// A profile that has never stored the key reads as 1, so a first race counts as the tutorial.
bool TutorialRace(const engine::Prefs& prefs) { return prefs.GetInt(PrefKeys::IsTutorial, 1) == 1; }

}  // namespace

// Constructor and destructor are defined here, where InputAction is a complete type: destroying
// the unique_ptr members needs that.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::DeclareFields(engine::FieldSet& f) {
    f("allPower", allPower)("currentWaypointCircuit", currentWaypointCircuit)("checkpointIndex", checkpointIndex);
    f("currentPosition", currentPosition)("tutorial", tutorial)("tutorialSkipPanel", tutorialSkipPanel);
    f("gameplayPanel", gameplayPanel)("wrongWayText", wrongWayText)("pausePanel", pausePanel);
    f("gameWinPanel", gameWinPanel)("positionHolderUI", positionHolderUI)("posText", posText);
    f("LoadingSplash", LoadingSplash)("LoadingBar", LoadingBar)("pauseButton", pauseButton);
    f("keyFocus", keyFocus);
    f("leaderboards", leaderboards)("levelLable", levelLable)("boosterEffect", boosterEffect);
    f("currentWaypoint", currentWaypoint)("tutorialPanel", tutorialPanel)("SelectedEnvir", SelectedEnvir);
    f.Operation("OnPause", &GameManager::OnPause);
    f.Operation("OnContinue", &GameManager::OnContinue);
    f.Operation("GotoMain", &GameManager::GotoMain);
    f.Operation("OnReset", &GameManager::OnReset);
    f.Operation("SetWinUI", &GameManager::SetWinUI);
    f.Operation("EnablePower", &GameManager::EnablePower);
    f.Operation("EnableRandomPower", &GameManager::EnableRandomPower);
}

void GameManager::Awake() {
    instance = this;
    // A pause stops the clock and leaving mutes the sound. Both settings are engine-wide and
    // outlive the scene, so a new race has to set them again.
    engine().time.timeScale = 1.0f;
    engine::AudioListener::SetVolume(1.0f);
    RaceState& race = RaceState::Current();
    // RaceState gets the addresses of the flags, not their values, so its readers see each later
    // change without being told; OnDestroy has to release them before this object goes.
    race.finished = &isGameFinish;
    race.paused = &isPause;
    race.environment = SelectedEnvir ? &SelectedEnvir->envirType : nullptr;
    // The callback captures nothing and looks the manager up when it runs, so a call that finds
    // none does nothing.
    PowerUpEffects::releasePlayerSlot = [] {
        if (instance) instance->ReleasePowerSlot();
    };

    engine::Prefs& prefs = engine().prefs;
    if (!TutorialRace(prefs)) prefs.SetInt(PrefKeys::MainMenuTutorial, 1);
    // Has to come before the vehicle list is built below, because that list takes its last entry
    // from the player chosen here.
    ActivateSelectedCar();
    allAiCars = engine().FindObjectsOfType<ArcadeAiVehicleController>(true);
    if (!TutorialRace(prefs))
        if (SoundManager* sound = SoundManager::Existing()) {
            sound->PlayBG(sound->gameplayBG);
            sound->ChangeVolume(0.03f);
        }
    presentVehicles.clear();
    for (engine::GameObject* ai : engine().FindGameObjectsWithTag("AI"))
        if (auto* kart = ai->GetComponent<ArcadeAiVehicleController>())
            presentVehicles.emplace_back(kart->currentNode, kart->carName, false, kart->distanceFromWaypoint);
    if (player) presentVehicles.emplace_back(player->currentNode, player->carName, false, player->distanceFromWaypoint);
}

// The car models of the scene carry their car type; the selected one is shown and becomes the player's
// kart. A profile without a selection races the default car, as the menu shows it.
void GameManager::ActivateSelectedCar() {
    // The player's kart carries one body model per car; the rivals' models are their own.
    engine::GameObject* kart = engine().FindWithTag("Player");
    // The search stays inside the kart tagged "Player" when there is one; the whole scene is
    // searched only without it.
    allPlayerCars = kart ? kart->GetComponentsInChildren<CarSelectionController>(true)
                         : engine().FindObjectsOfType<CarSelectionController>(true);
    const int selected = engine().prefs.GetInt(PrefKeys::SelectedCar, static_cast<int>(CarType::CTR));
    CarSelectionController* chosen = nullptr;
    for (CarSelectionController* car : allPlayerCars)
        if (static_cast<int>(car->carType) == selected) {
            chosen = car;
            break;
        }
    // A stored type with no model here falls back to the first model found, so the race still has
    // a car to drive.
    if (!chosen && !allPlayerCars.empty()) {
        engine::Log::Warning("No car model of type " + std::to_string(selected) + " in this race; racing the " +
                             CarTypeName(allPlayerCars.front()->carType) + " instead");
        chosen = allPlayerCars.front();
    }
    if (!chosen) {
        engine::Log::Error("GameManager: the race scene has no car model (CarSelectionController)");
        // With no model at all, any vehicle controller in the scene becomes the player. The return
        // skips the steps below, so playerCar, targetPlayer and the readout's list are left as
        // they were.
        player = engine().FindObjectOfType<ArcadeVehicleController>();
        return;
    }
    // The other bodies go off before the chosen one comes on, so the kart does not show two at
    // once.
    for (CarSelectionController* car : allPlayerCars)
        if (car != chosen) car->gameObject()->SetActive(false);
    chosen->gameObject()->SetActive(true);
    if (chosen->onShown) chosen->onShown();
    const std::string name = chosen->carName.empty() ? CarTypeName(chosen->carType) : chosen->carName;
    if (AnalyticsTracker* analytics = AnalyticsTracker::Instance) analytics->LogEvent("Car_" + name + "_Selected");
    // A model may be the kart itself or a body inside it: the kart is the object that drives.
    player = chosen->gameObject()->GetComponentInParent<ArcadeVehicleController>();
    // When neither the model nor a parent has a controller, player is null and the model's own
    // object stands in, so targetPlayer can be used without a test on the next line.
    playerCar = targetPlayer = player ? player->gameObject() : chosen->gameObject();
    if (auto* holder = targetPlayer->GetComponent<CarDataHolder>())
        if (RaceManager* readout = RaceManager::Existing()) readout->allCars.push_back(holder);
}

void GameManager::OnEnable() {
    engine().time.timeScale = 1.0f;
    if (SelectedEnvir) SelectedEnvir->gameObject()->SetActive(true);
    // The actions are built on the first enable only. Later ones find pauseAction set and just
    // switch the three on again, so no binding is added twice.
    if (!pauseAction) {
        pauseAction = std::make_unique<engine::InputAction>("Pause", engine::InputActionType::Button);
        pauseAction->AddBinding("<Keyboard>/escape");
        pauseAction->AddBinding("<Keyboard>/p");
        pauseAction->AddBinding("<Gamepad>/start");
        submitAction = std::make_unique<engine::InputAction>("Submit", engine::InputActionType::Button);
        submitAction->AddBinding("<Keyboard>/enter");
        submitAction->AddBinding("<Gamepad>/buttonSouth");
        fireAction = std::make_unique<engine::InputAction>("FirePowerUp", engine::InputActionType::Button);
        fireAction->AddBinding("<Keyboard>/e");
        fireAction->AddBinding("<Keyboard>/leftShift");
        fireAction->AddBinding("<Gamepad>/buttonWest");
    }
    pauseAction->Enable();
    submitAction->Enable();
    fireAction->Enable();
}

void GameManager::OnDisable() {
    // OnDisable can come before the actions were ever built, hence the tests; the objects are kept
    // for the next OnEnable.
    if (pauseAction) pauseAction->Disable();
    if (submitAction) submitAction->Disable();
    if (fireAction) fireAction->Disable();
}

void GameManager::Start() {
    if (targetPlayer) {
        // targetPlayer may be a bare model without a controller; player is then null and powerUps
        // keeps what it had.
        player = targetPlayer->GetComponent<ArcadeVehicleController>();
        if (player && player->carAttributes) powerUps = player->carAttributes->PowerUps;
    }
    LevelManager* level = LevelManager::Instance;
    const int track = level ? level->selectedSubLevel : 0;
    const int env = SelectedEnvir ? static_cast<int>(SelectedEnvir->envirType) : 0;
    if (AnalyticsTracker* analytics = AnalyticsTracker::Instance)
        analytics->LogEvent("ModeNo_" + std::to_string(env) + "_Level_" + std::to_string(track) + "_Started");
    if (!TutorialRace(engine().prefs) && level) {
        if (level->currentLevel && !level->currentLevel->waypoints.empty())
            currentWaypoint = level->currentLevel->waypoints.front();
        // The label counts from 1 but the analytics event above from 0: selectedSubLevel 2 logs
        // "Level_2" and shows "3".
        if (levelLable) levelLable->SetText(std::to_string(track + 1));
    }
}

// Escape, P and a game-pad's Start pause and resume while the race runs. On the pause and result
// panels, Enter or a game-pad's south button presses the panel's first button (resume, next), unless
// the keys put the focus on another button: then Enter presses that one. A full-screen advert (the
// pause's interstitial) takes the keys while it covers the race: resuming under it would race blind.
void GameManager::Update() {
    if (AdsManagerWrapper::Instance && AdsManagerWrapper::Instance->IsShowingFullScreen()) return;
    if (fireAction && fireAction->WasPressedThisFrame()) FirePowerUpKey();
    const bool focusShown = keyFocus && keyFocus->activeInHierarchy();
    if (submitAction && submitAction->WasPressedThisFrame() && !isLeaving && !focusShown) {
        if (isPause) {
            OnPause(false);
            // Returning here keeps a pause key pressed in the same frame from reaching the toggle
            // below and pausing the race again.
            return;
        }
        if (gameWinPanel && gameWinPanel->activeInHierarchy()) {
            OnContinue();
            return;
        }
    }
    if (!pauseAction || !pauseAction->WasPressedThisFrame()) return;
    // These tests bar only a new pause. A race that is already paused passes them, so the same key
    // can resume it.
    if (!isPause && (isGameFinish || isLeaving || !RaceState::Current().Started())) return;
    // The keys follow the on-screen button: while it is not interactable they neither pause nor
    // resume.
    if (pauseButton && !pauseButton->interactable) return;
    OnPause(!isPause);
}

void GameManager::OnDestroy() {
    // Only the manager that is still the current one clears these, so one destroyed after
    // another's Awake does not wipe the newer one's pointer and callback.
    if (instance == this) {
        instance = nullptr;
        PowerUpEffects::releasePlayerSlot = nullptr;
    }
    player = nullptr;
    RaceState& race = RaceState::Current();
    RaceState::Release(race.finished, &isGameFinish);
    RaceState::Release(race.paused, &isPause);
    if (SelectedEnvir) RaceState::Release(race.environment, &SelectedEnvir->envirType);
}

// --- pause -----------------------------------------------------------------------------------------

void GameManager::OnPause(bool pause) {
    engine::Log::Info(pause ? "Paused" : "Resumed");
    // The flag, the panel and the sound change at once, while the clock follows later from the
    // coroutine; code that reads isPause therefore sees the pause before time stops.
    isPause = pause;
    if (pausePanel) pausePanel->SetActive(pause);
    engine::AudioListener::SetVolume(pause ? 0.0f : 1.0f);
    StartCoroutine(InvokeTime(pause ? 0.0f : 1.0f));
    // Pausing offers an interstitial and puts the banner back at the top centre, when adverts run.
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance; pause && ads) {
        ads->ShowInterstitial();
        ads->HideBanner();
        ads->ShowBanner(engine::AdPosition::TopCenter);
    }
}

// The game runs on for 0.3 s of real time after the button; of two quick presses the later one wins.
engine::Routine GameManager::InvokeTime(float timeScale) {
    // The wait has to run on real time: on resuming, the game clock stands at 0, and a wait
    // measured by it would never end.
    co_await engine::WaitForSecondsRealtime(0.3);
    engine().time.timeScale = timeScale;
}

// --- leaving ---------------------------------------------------------------------------------------

void GameManager::OnContinue() { LeaveWithLoadingBar(&GameManager::GotoNext); }
void GameManager::GotoMain() { LeaveWithLoadingBar(&GameManager::BackToMainMenu); }

// The loading bar fills over 4 s of real time, so it also runs while the game is frozen.
void GameManager::LeaveWithLoadingBar(void (GameManager::*then)()) {
    // Set before the bar starts, so that Enter and new pauses are ignored while it fills;
    // LoadSceneByName clears it again if the scene cannot be loaded.
    isLeaving = true;
    engine::AudioListener::SetVolume(0.0f);
    if (LoadingSplash) LoadingSplash->SetActive(true);
    // Without a bar there is no tween to wait for, so the step that leaves the race runs straight
    // away.
    if (!LoadingBar) {
        (this->*then)();
        return;
    }
    engine::ui::TweenValue(*LoadingBar, 1.0f, 4.0f).SetUseTimeScale(false).OnComplete([this, then] {
        // The manager may be gone by the time the bar is full. The test compares only the captured
        // address with the static pointer and does not touch the object, so it has to come before
        // the call.
        if (instance == this) (this->*then)();
    });
}

void GameManager::GotoNext() {
    LevelManager* level = LevelManager::Instance;
    const TrackLevel* track = level ? level->ActiveTrack() : nullptr;
    // No level manager, no active track and the last track all end the same way, in the menu.
    if (!track || track->isLastTrack) {
        BackToMainMenu();
        return;
    }
    engine::Prefs& prefs = engine().prefs;
    prefs.SetInt(PrefKeys::SelectedLvl, 3);
    // The next track is stored before the same scene is loaded again: from selectedSubLevel 2 this
    // writes 3 under the selected environment's key.
    prefs.SetInt(PrefKeys::TrackLevel(prefs.GetInt(PrefKeys::SelectedEnv)), level->selectedSubLevel + 1);
    if (engine::Scene* scene = engine().activeScene()) Fader::LoadScene(engine(), scene->name);
}

void GameManager::BackToMainMenu() {
    LoadSceneByName(engine().prefs.GetInt(PrefKeys::DemoPlay) == 1 ? "Splash" : "MainMenu");
}

// A build without the menu scenes (a race-only build) stays on the race and says why.
void GameManager::LoadSceneByName(const std::string& name) {
    const auto& scenes = engine().buildScenes();
    // The name has to match a build scene exactly; the list is checked first so that a failed exit
    // can be undone here, with the keys working again and the splash hidden.
    if (std::find(scenes.begin(), scenes.end(), name) == scenes.end()) {
        engine::Log::Warning("Scene '" + name + "' is not in this build; staying in the race scene");
        isLeaving = false;
        if (LoadingSplash) LoadingSplash->SetActive(false);
        return;
    }
    Fader::LoadScene(engine(), name);
}

void GameManager::OnNext() {
    engine::Prefs& prefs = engine().prefs;
    if (prefs.GetInt(PrefKeys::DemoPlay) == 1) prefs.SetInt(PrefKeys::SelectedCar, engine::Random::Range(1, 9));
    static const char* const scenes[] = {"Desert", "Jungle", "Chess"};
    // The index fits the three names only while Range leaves out its upper bound: it then gives 1
    // to 3, and less one 0 to 2.
    LoadSceneByName(scenes[engine::Random::Range(1, 4) - 1]);
}

void GameManager::OnReset() {
    if (player) player->ResetOnButton();
}

bool GameManager::IsLevelUnlock() const {
    const LevelManager* level = LevelManager::Instance;
    const int env = SelectedEnvir ? static_cast<int>(SelectedEnvir->envirType) : 0;
    const int track = level ? level->selectedSubLevel : 0;
    // With selectedSubLevel 2 the next index is 3, so the stored value must be at least 4; a
    // missing entry reads as 0 and gives false.
    return track + 1 < engine().prefs.GetInt(PrefKeys::EnvTrackUnlock(env), 0);
}

std::string GameManager::GetEnvName(Envir selectedEnvir) {
    switch (selectedEnvir) {
        case Envir::Desert: return "Desert";
        case Envir::Jungle: return "Jungle";
        case Envir::Chess: return "Chess";
        // None and any value without a case give an empty name.
        default: return "";
    }
}

// --- the result table and the distance readout ----------------------------------------------------

void GameManager::SetWinUI(const std::string&) {
    if (positionHolderUI && posText) {
        const std::string& place = posText->text;
        // "3/8" becomes "3". Without a slash, find returns npos and substr keeps the whole text.
        positionHolderUI->SetText(place.substr(0, place.find('/')));
    }
    RaceManager* readout = RaceManager::Instance();
    // This is a copy, so the erasing and sorting below leave the readout's own order alone.
    carPostions = readout ? readout->carOrder : std::vector<CarDataHolder*>{};
    // The rows read as the finishing order: rivals that crossed their last lap line, by their finish
    // times (they keep lapping afterwards, so the standings alone could put a later finisher ahead),
    // then the rest as the standings rank them; karts the standings do not know come last, in their
    // sign-up order. The player takes the place the finish gave it and fills no row.
    const SCPSManager* standings = engine().FindObjectOfType<SCPSManager>();
    // The largest int stands for "no place", so those karts compare behind every real place and,
    // being equal, keep their order in the stable sort.
    constexpr int unranked = std::numeric_limits<int>::max();
    auto finishTime = [standings](const CarDataHolder* car) {
        // Any negative time means "not finished", which is why the code below tests for 0 or more.
        return standings ? standings->FinishTimeOf(car->gameObject()) : -1.0f;
    };
    auto rank = [standings](const CarDataHolder* car) {
        const int place = standings ? standings->PlaceOf(car->gameObject()) : 0;
        return place > 0 ? place : unranked;
    };
    CarDataHolder* you = nullptr;
    // Nulls and every record tagged "Player" are taken out before the sort, and the first such
    // record is remembered in you, so the player's place does not depend on the rivals'
    // comparison.
    std::erase_if(carPostions, [&you](CarDataHolder* car) {
        if (car && car->gameObject()->CompareTag("Player")) you = you ? you : car;
        return !car || car->gameObject()->CompareTag("Player");
    });
    std::stable_sort(carPostions.begin(), carPostions.end(), [&](const CarDataHolder* a, const CarDataHolder* b) {
        const float ta = finishTime(a), tb = finishTime(b);
        // True when just one of the two has finished, and that one goes first. Two finishers
        // compare by time, 95.2 before 97.0; equal times and karts still racing fall through to
        // the rank.
        if ((ta >= 0.0f) != (tb >= 0.0f)) return ta >= 0.0f;
        if (ta >= 0.0f && ta != tb) return ta < tb;
        return rank(a) < rank(b);
    });
    if (you) {
        const int place = standings ? standings->GetPlayerPosition() : 0;
        // Place 3 becomes index 2. A place beyond the list is cut to its end: place 9 among 5
        // rivals gives index 5. With no place the player also goes last.
        const std::size_t at = place > 0 ? std::min<std::size_t>(place - 1, carPostions.size()) : carPostions.size();
        carPostions.insert(carPostions.begin() + static_cast<std::ptrdiff_t>(at), you);
    }
    std::size_t row = 0;
    for (std::size_t i = 0; i < carPostions.size(); ++i) {
        CarDataHolder* car = carPostions[i];
        // The player's entry uses up a place but no row, so i and row drift apart: with the player
        // third, the first three rows show 1, 2 and 4.
        if (car == you) continue;
        // Karts beyond the last row are left out of the table.
        if (row < leaderboards.size()) {
            UILeaderBoard& line = leaderboards[row];
            const float finish = finishTime(car);
            if (line.position) line.position->SetText(std::to_string(i + 1));
            if (line.name) line.name->SetText(car->carName);
            if (line.timeCompleted)
                line.timeCompleted->SetText(finish >= 0.0f ? SCPSManager::ClockText(finish) : car->timeCompleted);
        }
        ++row;
    }
}

void GameManager::sortArray() {
    // Sorts nearest first by swapping: distances 12, 5, 9 become 5, 12, 9 and then 5, 9, 12. A
    // player at 9 reads "2/3".
    for (std::size_t i = 0; i < presentVehicles.size(); ++i)
        for (std::size_t j = i + 1; j < presentVehicles.size(); ++j)
            if (presentVehicles[j].distanceFromWaypoint < presentVehicles[i].distanceFromWaypoint)
                std::swap(presentVehicles[i], presentVehicles[j]);
    // The list is sorted even when there is no player or no text to write to; only the readout is
    // skipped.
    if (!player || !currentPosition) return;
    for (std::size_t i = 0; i < presentVehicles.size(); ++i)
        if (presentVehicles[i].name == player->carName)
            currentPosition->SetText(std::to_string(i + 1) + "/" + std::to_string(presentVehicles.size()));
}

// Nothing in the race flow starts it.
engine::Routine GameManager::timedLoop() {
    for (;;) {
        // The wait comes before the sort, so the first readout appears after 0.7 s, and the loop
        // has no exit of its own.
        co_await engine::WaitForSeconds(0.7);
        sortArray();
    }
}

}  // namespace tricircuit
