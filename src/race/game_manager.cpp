#include "race/game_manager.hpp"

#include "platform/core/engine.hpp"
#include "vehicles/arcade_ai_vehicle_controller.hpp"
#include "vehicles/arcade_vehicle_controller.hpp"
#include "vehicles/race_state.hpp"

namespace tricircuit {

GameManager* GameManager::instance = nullptr;
ArcadeVehicleController* GameManager::player = nullptr;

void GameManager::DeclareFields(engine::FieldSet& f) {
    f("tutorial", tutorial)("gameplayPanel", gameplayPanel)("wrongWayText", wrongWayText);
    f("pausePanel", pausePanel)("pauseButton", pauseButton)("currentWaypoint", currentWaypoint);
    f("allAiCars", allAiCars)("SelectedEnvir", SelectedEnvir);
}

// The karts read the finish, the pause and the environment from this controller's fields.
void GameManager::Awake() {
    instance = this;
    engine().time.timeScale = 1.0f;
    RaceState& race = RaceState::Current();
    race.finished = &isGameFinish;
    race.paused = &isPause;
    race.environment = SelectedEnvir ? &SelectedEnvir->envirType : nullptr;
}

// Until the car catalogue activates the selected car model, the player's kart is the scene's one kart.
void GameManager::Start() {
    if (!player) player = engine().FindObjectOfType<ArcadeVehicleController>();
}

void GameManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    player = nullptr;
    RaceState& race = RaceState::Current();
    RaceState::Release(race.finished, &isGameFinish);
    RaceState::Release(race.paused, &isPause);
    if (SelectedEnvir) RaceState::Release(race.environment, &SelectedEnvir->envirType);
}

}  // namespace tricircuit
