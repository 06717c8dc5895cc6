#pragma once
// The on-screen count of the coins of this track, "collected / total": the coins in play (those of the
// active track; other tracks' objects are off) that were collected, whether in this race or, as the
// profile remembers, before.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/component_ref.hpp"
#include "playerdata/game_events_manager.hpp"
#include "playerdata/i_data_persistence.hpp"
#include "powerups/coin.hpp"

namespace engine {
class Text;
}

namespace tricircuit {

class CoinsCollectedText : public engine::Component, public IDataPersistence {
public:
    int count() const { return coinsCollected; }

    void OnCoinCollected() { Recount(); }

    void LoadData(const GameData& data) override;
    void SaveData(GameData& data) override {}
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override { subscription.Unsubscribe(); }
    void DeclareFields(engine::FieldSet& f) override;

private:
    void Recount();

    // Designer fields
    int totalCoins = 0;  // coins placed in the level

    // Run-time state
    int coinsCollected = 0;
    std::vector<engine::ComponentRef<Coin>> coins;  // the coins in play, taken before the first frame
    bool recount = true;                            // the coins took a profile: count them again before the next label
    engine::Text* coinsCollectedText = nullptr;
    GameEventSubscription subscription;
    int shownCount = -1;  // what the label shows, so it is rewritten only on a change
    int shownTotal = -1;
};

}  // namespace tricircuit
