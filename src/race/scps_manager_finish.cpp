// The standings' finish: place text and reward at once, the unlock step two seconds later.
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/particle_system.hpp"
#include "playerdata/pref_keys.hpp"
#include "race/game_manager.hpp"
#include "race/level_manager.hpp"
#include "race/scps_manager.hpp"
#include "vehicles/arcade_vehicle_controller.hpp"

namespace tricircuit {

std::string SCPSManager::PlaceText(int place) {
    switch (place) {
        case 1: return "1st!";
        case 2: return "2nd!";
        case 3: return "3rd!";
        default: return std::to_string(place) + "th";
    }
}

int SCPSManager::PlaceReward(int place) {
    switch (place) {
        case 1: return 300;
        case 2: return 200;
        case 3: return 100;
        default: return 50;
    }
}

void SCPSManager::WriteKey(const std::string& key, int value) {
    engine().prefs.SetInt(key, value);
    keysWritten.emplace_back(key, value);
}

void SCPSManager::FinishedRace() {
    // Later calls return here, so while Finished is set the coins are paid once and the unlock
    // step is scheduled once.
    if (Finished) return;
    GameManager* race = GameManager::instance;
    if (race) race->isGameFinish = true;
    Finished = true;
    engine::Prefs& prefs = engine().prefs;
    LevelManager* level = LevelManager::Instance;
    const TrackLevel* track = level ? level->ActiveTrack() : nullptr;
    // The default of 1 makes a profile without this key count as being in the tutorial, so its
    // finish shows no confetti.
    if (prefs.GetInt(PrefKeys::IsTutorial, 1) == 0 && track) {
        for (engine::GameObject* confetti : track->finishConfetti) {
            if (!confetti) continue;
            confetti->SetActive(true);
            for (engine::ParticleSystem* p : confetti->GetComponentsInChildren<engine::ParticleSystem>()) p->Play();
        }
    }
    if (finishedPanel.Finished_Panel) finishedPanel.Finished_Panel->SetActive(true);
    // A time already recorded is kept; only the -1 of a kart still racing is replaced by the race
    // clock.
    if (Car* you = PlayerEntry(); you && you->finishTime < 0.0f) you->finishTime = raceTime;  // a finish line
    finishPlace = GetPlayerPosition();
    finishText = PlaceText(finishPlace);
    reward = PlaceReward(finishPlace);
    if (finishedPanel.FinishedText) finishedPanel.FinishedText->SetText(finishText);
    // The stored value is the new total, not the reward: a balance of 100 and a second place write
    // 300. The key list therefore also records 300, while reward stays 200.
    WriteKey(PrefKeys::Coins, prefs.GetInt(PrefKeys::Coins, PrefKeys::DefaultCoins) + reward);
    if (coinText) coinText->SetText(std::to_string(reward));
    // No lap runs any more: the running lap's row shows the whole race, the row below it the lap just
    // driven, unless that was the race's only lap (the same time twice).
    if (LastLapTime) LastLapTime->SetText(MaxLaps > 1 ? LastLapText(LapTime) : std::string());
    if (CurrentLapTime) CurrentLapTime->SetText(RaceTimeText(raceTime));
    if (ArcadeVehicleController* kart = GameManager::player) {
        if (kart->rb) kart->rb->drag = 1.0f;
        if (kart->engineSound) kart->engineSound->SetEnabled(false);
        if (kart->SkidSound) kart->SkidSound->SetEnabled(false);
    }
    engine::Log::Info("Race finished: " + finishText + ", reward " + std::to_string(reward));
    Invoke("Delay", 2.0f);
}

// Runs after the finish is settled and opens at most one more level of the environment per race,
// because the stored count grows by one step at a time.
void SCPSManager::Delay() {
    GameManager* race = GameManager::instance;
    LevelManager* level = LevelManager::Instance;
    if (race && race->SelectedEnvir && level && level->currentLevel) {
        engine::Prefs& prefs = engine().prefs;
        const int e = static_cast<int>(race->SelectedEnvir->envirType);
        const int L = level->currentLevel->staticLevelNumber;
        int k = prefs.GetInt(PrefKeys::EnvLevels(e), 1);
        // Only a level at or beyond the stored progress raises it. With k = 2, finishing level 2
        // gives 1 < 2 and k becomes 3; finishing level 1 again gives 1 < 1 and k stays 2.
        if (k - 1 < L) ++k;
        // Going past 3 means level 3 was finished with k already at 3. The count is capped, and
        // environment 1 or 2 clears the lock key of the next one; other environments have no lock
        // to clear here.
        if (k > 3) {
            k = 3;
            if (e == 1) WriteKey(PrefKeys::EnvLock(2), 0);
            if (e == 2) WriteKey(PrefKeys::EnvLock(3), 0);
        }
        WriteKey(PrefKeys::EnvLevels(e), k);
        WriteKey(PrefKeys::LevelUnlock(e, L), 1);
        const TrackLevel* track = level->ActiveTrack();
        if (!race->IsLevelUnlock() && track && !track->isLastTrack)
            WriteKey(PrefKeys::EnvTrackUnlock(e), level->selectedSubLevel + 1);
    } else {
        engine::Log::Error("SCPSManager: the race has no environment or level; nothing is unlocked");
    }
    // Outside the branches, so the player still gets the level-complete screen when nothing could
    // be unlocked.
    if (GameManager::player) GameManager::player->ShowLevelComplete();
}

}  // namespace tricircuit
