#include "powerups/coins_collected_text.hpp"

#include <string>

#include "platform/base/log.hpp"
#include "platform/core/fields.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/text.hpp"
#include "playerdata/game_data.hpp"

namespace tricircuit {

void CoinsCollectedText::DeclareFields(engine::FieldSet& f) { f("totalCoins", totalCoins); }

void CoinsCollectedText::Awake() {
    coinsCollectedText = gameObject()->GetComponent<engine::Text>();
    if (!coinsCollectedText)
        engine::Log::Error("CoinsCollectedText on '" + gameObject()->Path() + "' has no Text on its object");
}

void CoinsCollectedText::Start() {
    if (!subscription.Subscribe(&GameEventsManager::onCoinCollected, [this] { OnCoinCollected(); }))
        engine::Log::Warning("CoinsCollectedText on '" + gameObject()->Path() +
                             "' found no Game Events Manager: coins collected from now on are not counted");
}

void CoinsCollectedText::LoadData(const GameData& data) {
    // Counted afresh, so a profile handed over a second time is not counted twice.
    coinsCollected = 0;
    for (const auto& [coinId, isCollected] : data.coinsCollected)
        if (isCollected) ++coinsCollected;
}

void CoinsCollectedText::Update() {
    if (!coinsCollectedText || (coinsCollected == shownCount && totalCoins == shownTotal)) return;
    shownCount = coinsCollected;
    shownTotal = totalCoins;
    coinsCollectedText->SetText(std::to_string(coinsCollected) + " / " + std::to_string(totalCoins));
}

}  // namespace tricircuit
