// The player's kart's reactions to the race around it: its place on the starting grid, the race UI it
// writes. This is the one file of the vehicles that reaches into the race flow; everything else in the
// vehicles reads the race through RaceState.
#include "platform/core/engine.hpp"
#include "playerdata/pref_keys.hpp"
#include "race/game_manager.hpp"
#include "race/level_manager.hpp"
#include "vehicles/arcade_ai_vehicle_controller.hpp"
#include "vehicles/arcade_vehicle_controller.hpp"

namespace tricircuit {

namespace {

void Place(engine::GameObject& kart, const engine::GameObject& spot) {
    kart.transform.SetPosition(spot.transform.position());
    kart.transform.SetEulerAngles(spot.transform.eulerAngles());
}

}  // namespace

// Outside the tutorial the player's kart puts itself and every AI kart on the track's spawn points and
// takes the level's waypoints as its reset points.
void ArcadeVehicleController::TakeStartPlace() {
    const bool normalRace = engine().prefs.GetInt(PrefKeys::IsTutorial, 1) == 0;
    LevelManager* level = LevelManager::Instance;
    if (!normalRace || !level) return;
    if (level->currentLevel) nodes = level->currentLevel->waypoints;
    const int track = level->selectedSubLevel;
    if (track >= 0 && track < static_cast<int>(level->startPosition.size()) && level->startPosition[track]) {
        const TrackLevel& start = *level->startPosition[track];
        if (start.playerPosition) Place(*gameObject(), *start.playerPosition);
        if (GameManager* race = GameManager::instance) {
            for (std::size_t i = 0; i < race->allAiCars.size() && i < start.AICarPositions.size(); ++i)
                if (race->allAiCars[i] && start.AICarPositions[i])
                    Place(*race->allAiCars[i]->gameObject(), *start.AICarPositions[i]);
        }
    }
    if (level->currentLevel && !level->currentLevel->waypoints.empty())
        lastActivePos = level->currentLevel->waypoints.front();
}

void ArcadeVehicleController::ClearWrongWay() {
    if (GameManager::instance && GameManager::instance->wrongWayText) GameManager::instance->wrongWayText->SetText("");
}

void ArcadeVehicleController::ShowProgress() {
    LevelManager* level = LevelManager::Instance;
    if (level && level->pathTrackSlider) level->pathTrackSlider->SetValue(playerDistanceCovered);
}

}  // namespace tricircuit
