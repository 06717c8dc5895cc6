#include "race/race_complete_functions.hpp"

#include "platform/core/engine.hpp"
#include "playerdata/pref_keys.hpp"
#include "race/game_manager.hpp"
#include "race/level_manager.hpp"
#include "race/screen_fader.hpp"
#include "services/ads_manager_wrapper.hpp"

namespace tricircuit {

void RaceCompleteFunctions::Start() {
    if (AdsManagerWrapper::Instance) AdsManagerWrapper::Instance->ShowInterstitial();
}

void RaceCompleteFunctions::Replay() {
    if (engine::Scene* scene = engine().activeScene()) Fader::LoadScene(engine(), scene->name);
}

// On the last track the stored index stays, so it never points past the track list. The tutorial race
// comes before any world is chosen ("SelectedEnv" names none): it advances no world's track.
void RaceCompleteFunctions::GoToHome() {
    LevelManager* level = LevelManager::Instance;
    const TrackLevel* track = level ? level->ActiveTrack() : nullptr;
    engine::Prefs& prefs = engine().prefs;
    const int env = prefs.GetInt(PrefKeys::SelectedEnv);
    if (track && !track->isLastTrack && env >= 1 && env <= 3)
        prefs.SetInt(PrefKeys::TrackLevel(env), level->selectedSubLevel + 1);
    if (GameManager::instance) GameManager::instance->GotoMain();
}

}  // namespace tricircuit
