#include "race/level.hpp"

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "playerdata/pref_keys.hpp"
#include "race/game_manager.hpp"
#include "race/level_manager.hpp"

namespace tricircuit {

void Level::OnEnable() {
    engine::Prefs& prefs = engine().prefs;
    const int env = prefs.GetInt(PrefKeys::SelectedEnv);
    if (prefs.GetInt(PrefKeys::IsTutorial, 1) == 1) {
        waypoint = gameObject()->GetComponentInChildren<WaypointCircuit>(true);
    } else {
        // The loader has read the same key and brought an out-of-range index back onto its track list.
        LevelManager* loader = LevelManager::Instance;
        const int track = loader ? loader->selectedSubLevel : prefs.GetInt(PrefKeys::TrackLevel(env), 0);
        if (loader && track >= 0 && track < static_cast<int>(loader->startPosition.size()) &&
            loader->startPosition[track])
            waypoint = loader->startPosition[track]->currentWaypoint;
    }
    if (!waypoint) {
        engine::Log::Error("Level " + std::to_string(Index) + " ('" + gameObject()->Path() +
                           "') has no waypoint circuit for the selected track");
        return;
    }
    if (GameManager::instance) GameManager::instance->currentWaypointCircuit = waypoint->gameObject();
    waypoint->gameObject()->SetActive(true);
    // Appended without clearing: a level is activated once per scene load.
    for (engine::GameObject* child : waypoint->gameObject()->children()) waypoints.push_back(child);
}

}  // namespace tricircuit
