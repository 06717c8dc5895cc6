#pragma once
// The race scene's controller: the hub that the level loader, the karts and the race UI reach through
// GameManager::instance. When the scene loads it shows the selected car, registers it for the readout,
// starts the race music and reports the car; during the race it holds the race screen, grants and fires
// the player's power-ups and handles pause; after the finish it fills the result table and leads to the
// next track, a replay or the menu. Its creation runs before the level loader's selection (a lower
// execution order), because activating a level writes the level's waypoint circuit into it.
#include <memory>
#include <string>
#include <vector>

#include "game/enums.hpp"
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/core/routine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "race/environment_type.hpp"

namespace engine {
class InputAction;
}

namespace tricircuit {

class ArcadeAiVehicleController;
class ArcadeVehicleController;
class CarDataHolder;
class CarSelectionController;
class ItemUIHandler;
class PowerUpEffects;

// One row of the result table.
struct UILeaderBoard {
    engine::Text* name = nullptr;
    engine::Text* position = nullptr;
    engine::Text* timeCompleted = nullptr;

    void DeclareFields(engine::FieldSet& f) { f("name", name)("position", position)("timeCompleted", timeCompleted); }
};

// An entry of the distance readout.
struct vehicle {
    int node = 0;
    std::string name;
    bool hasFinished = false;
    float distanceFromWaypoint = 0.0f;

    vehicle(int node, std::string name, bool HasFinished, float distanceFromWaypoint)
        : node(node), name(std::move(name)), hasFinished(HasFinished), distanceFromWaypoint(distanceFromWaypoint) {}
};

class GameManager : public engine::Component {
public:
    static GameManager* instance;            // the race scene's controller
    static ArcadeVehicleController* player;  // the player's kart controller

    // Designer fields
    std::vector<engine::GameObject*> allPower;             // the power-up slots on the race screen
    engine::GameObject* currentWaypointCircuit = nullptr;  // written when a level is activated
    int checkpointIndex = 0;                               // not read by the game
    engine::Text* currentPosition = nullptr;               // the distance readout's place
    engine::GameObject* tutorial = nullptr;                // root of the tutorial UI
    engine::GameObject* tutorialSkipPanel = nullptr;
    engine::GameObject* gameplayPanel = nullptr;  // the in-race panel, shown when the countdown ends
    engine::Text* wrongWayText = nullptr;         // the wrong-way warning
    engine::GameObject* pausePanel = nullptr;
    engine::GameObject* gameWinPanel = nullptr;  // the result panel
    engine::Text* positionHolderUI = nullptr;    // the player's place on the result panel
    engine::Text* posText = nullptr;             // the on-screen place the result panel copies
    engine::GameObject* LoadingSplash = nullptr;
    engine::Slider* LoadingBar = nullptr;
    engine::Button* pauseButton = nullptr;          // non-interactable during the tutorial
    engine::GameObject* keyFocus = nullptr;         // the keys' focus frame: while shown, Enter is the focused button's
    std::vector<UILeaderBoard> leaderboards;        // the result table's rows
    engine::Text* levelLable = nullptr;             // the track number during the race
    engine::GameObject* boosterEffect = nullptr;    // the screen effect while the player's booster runs
    engine::GameObject* currentWaypoint = nullptr;  // the active level's first waypoint
    engine::GameObject* tutorialPanel = nullptr;    // shown at the tutorial's power-up trigger
    EnvironmentType* SelectedEnvir = nullptr;       // the scene's environment marker

    // Run-time state
    engine::GameObject* targetPlayer = nullptr;         // the player's car model
    int lastActivePowerIndex = -1;                      // the last granted power-up while any slot is in use
    std::vector<vehicle> presentVehicles;               // the distance readout's entries
    std::vector<ArcadeAiVehicleController*> allAiCars;  // every AI kart of the scene
    bool isGameFinish = false;
    int randomIndex = 0;                       // the last drawn power-up index
    engine::GameObject* powerSlot = nullptr;   // the slot chosen by the last grant
    ItemUIHandler* itemToUse = nullptr;        // the slot granted or tapped last
    engine::GameObject* projectile = nullptr;  // the last projectile copy
    bool isPause = false;

    GameManager();
    ~GameManager() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void DeclareFields(engine::FieldSet& f) override;

    // Pause and leaving (bound to buttons)
    void OnPause(bool pause);
    void OnContinue();
    void GotoMain();
    void OnReset();
    void SetWinUI(const std::string& pos);
    bool IsLevelUnlock() const;
    static std::string GetEnvName(Envir selectedEnvir);

    // Power-ups (game_manager_powers.cpp)
    void EnableRandomPower();
    void EnablePower();
    // Frees the slot of itemToUse when its power-up ends.
    void ReleasePowerSlot();
    // E, Left Shift or a game-pad's west button: presses the first slot that holds a power-up, as a click does.
    void FirePowerUpKey();

    // The player's power-up objects.
    const std::vector<PowerUpEffects*>& playerPowerUps() const { return powerUps; }
    // Tests hand the controller power-up objects without building a whole kart.
    void SetPowerUpsForTest(std::vector<PowerUpEffects*> powers) { powerUps = std::move(powers); }
    // Whether a scene load has been asked for by the result or pause panel.
    bool leaving() const { return isLeaving; }

    void GotoNext();
    void BackToMainMenu();
    void OnNext();
    void sortArray();

private:
    engine::Routine timedLoop();
    engine::Routine InvokeTime(float timeScale);
    void ActivateSelectedCar();
    void LeaveWithLoadingBar(void (GameManager::*then)());
    void LoadSceneByName(const std::string& name);

    std::vector<PowerUpEffects*> powerUps;
    std::vector<CarSelectionController*> allPlayerCars;
    engine::GameObject* playerCar = nullptr;
    ItemUIHandler* firingSlot = nullptr;  // the slot whose power-up runs, freed when it ends
    std::vector<CarDataHolder*> carPostions;
    bool isLeaving = false;
    std::unique_ptr<engine::InputAction> pauseAction;   // Escape, P, a game-pad's Start
    std::unique_ptr<engine::InputAction> submitAction;  // Enter, a game-pad's south button
    std::unique_ptr<engine::InputAction> fireAction;    // E, Left Shift, a game-pad's west button
};

}  // namespace tricircuit
