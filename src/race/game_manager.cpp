#include "race/game_manager.hpp"

#include "platform/core/engine.hpp"
#include "vehicles/arcade_ai_vehicle_controller.hpp"
#include "vehicles/arcade_vehicle_controller.hpp"

namespace tricircuit {

GameManager* GameManager::instance = nullptr;
ArcadeVehicleController* GameManager::player = nullptr;

void GameManager::DeclareFields(engine::FieldSet& f) {
    f("tutorial", tutorial)("gameplayPanel", gameplayPanel)("wrongWayText", wrongWayText);
    f("pausePanel", pausePanel)("pauseButton", pauseButton)("currentWaypoint", currentWaypoint);
    f("allAiCars", allAiCars)("SelectedEnvir", SelectedEnvir);
}

void GameManager::Awake() {
    instance = this;
    engine().time.timeScale = 1.0f;
}

// Until the car catalogue activates the selected car model, the player's kart is the scene's one kart.
void GameManager::Start() {
    if (!player) player = engine().FindObjectOfType<ArcadeVehicleController>();
}

void GameManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    player = nullptr;
}

}  // namespace tricircuit
