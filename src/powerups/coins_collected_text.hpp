#pragma once
// The on-screen count of collected coins, "collected / total": counted from the profile when it is
// loaded and raised by every coin collected since.
#include "platform/core/component.hpp"
#include "playerdata/game_events_manager.hpp"
#include "playerdata/i_data_persistence.hpp"

namespace engine {
class Text;
}

namespace tricircuit {

class CoinsCollectedText : public engine::Component, public IDataPersistence {
public:
    int count() const { return coinsCollected; }

    void OnCoinCollected() { ++coinsCollected; }

    void LoadData(const GameData& data) override;
    void SaveData(GameData& data) override {}
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override { subscription.Unsubscribe(); }
    void DeclareFields(engine::FieldSet& f) override;

private:
    // Designer fields
    int totalCoins = 0;  // coins placed in the level

    // Run-time state
    int coinsCollected = 0;
    engine::Text* coinsCollectedText = nullptr;
    GameEventSubscription subscription;
    int shownCount = -1;  // what the label shows, so it is rewritten only on a change
    int shownTotal = -1;
};

}  // namespace tricircuit
