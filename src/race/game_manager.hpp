#pragma once
// The race scene's controller: the hub that the level loader, the karts and the race UI reach through
// GameManager::instance. Its creation runs before the level loader's selection (a lower execution order),
// because activating a level writes the level's waypoint circuit into it.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "race/environment_type.hpp"

namespace tricircuit {

class ArcadeAiVehicleController;
class ArcadeVehicleController;

class GameManager : public engine::Component {
public:
    static GameManager* instance;               // the race scene's controller
    static ArcadeVehicleController* player;     // the player's kart controller

    // Designer fields
    engine::GameObject* tutorial = nullptr;        // root of the tutorial UI
    engine::GameObject* gameplayPanel = nullptr;   // the in-race panel, shown when the countdown ends
    engine::Text* wrongWayText = nullptr;          // the wrong-way warning
    engine::GameObject* pausePanel = nullptr;
    engine::Button* pauseButton = nullptr;         // non-interactable during the tutorial
    engine::GameObject* currentWaypoint = nullptr; // the active level's first waypoint
    std::vector<ArcadeAiVehicleController*> allAiCars;  // every AI kart of the scene
    EnvironmentType* SelectedEnvir = nullptr;      // the scene's environment marker

    // Run-time state
    engine::GameObject* currentWaypointCircuit = nullptr;  // written when a level is activated
    bool isGameFinish = false;
    bool isPause = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void DeclareFields(engine::FieldSet& f) override;
};

}  // namespace tricircuit
