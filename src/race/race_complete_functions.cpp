#include "race/race_complete_functions.hpp"

#include "platform/core/engine.hpp"
#include "playerdata/pref_keys.hpp"
#include "race/game_manager.hpp"
#include "race/level_manager.hpp"

namespace tricircuit {

void RaceCompleteFunctions::Replay() {
    if (engine::Scene* scene = engine().activeScene()) engine().LoadScene(scene->buildIndex);
}

// On the last track the stored index stays, so it never points past the track list.
void RaceCompleteFunctions::GoToHome() {
    LevelManager* level = LevelManager::Instance;
    const TrackLevel* track = level ? level->ActiveTrack() : nullptr;
    if (track && !track->isLastTrack) {
        engine::Prefs& prefs = engine().prefs;
        prefs.SetInt(PrefKeys::TrackLevel(prefs.GetInt(PrefKeys::SelectedEnv)), level->selectedSubLevel + 1);
    }
    if (GameManager::instance) GameManager::instance->GotoMain();
}

}  // namespace tricircuit
