#pragma once
// The on-screen death count, kept in the save profile and raised by the player-death event.
#include "platform/core/component.hpp"
#include "playerdata/game_events_manager.hpp"
#include "playerdata/i_data_persistence.hpp"

namespace engine {
class Text;
}

namespace tricircuit {

class DeathCountText : public engine::Component, public IDataPersistence {
public:
    int count() const { return deathCount; }

    void OnPlayerDeath() { ++deathCount; }

    void LoadData(const GameData& data) override;
    void SaveData(GameData& data) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Run-time state
    int deathCount = 0;
    engine::Text* deathCountText = nullptr;
    GameEventSubscription subscription;
    int shownCount = -1;  // what the label shows, so it is rewritten only on a change
};

}  // namespace tricircuit
