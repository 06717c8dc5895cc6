/*
 * Counts the collected coins among those found at Start and writes the result to the label. A
 * pickup event recounts at once, while Start and a profile load only set a flag that the next
 * Update acts on before it compares and rewrites the text.
 */
#include "powerups/coins_collected_text.hpp"

#include <algorithm>
#include <string>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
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
    coins.clear();
    for (Coin* coin : engine().FindObjectsOfType<Coin>()) coins.emplace_back(coin);
    recount = true;
}

// The profile also remembers the coins of other tracks and scenes: only the coins in play count, once
// they have taken their state from it.
void CoinsCollectedText::LoadData(const GameData&) { recount = true; }

// Counting afresh instead of adding one keeps a coin remembered by the profile from being counted
// twice. A coin marks itself collected before it raises the event, so the new pickup is included.
void CoinsCollectedText::Recount() {
    recount = false;
    coinsCollected = 0;
    for (const auto& ref : coins)
        if (const Coin* coin = ref.Get(); coin && coin->isCollected()) ++coinsCollected;
    // With totalCoins at 10, 12 collected coins count as 10; a total of 0 sets no cap, so 3 coins
    // show as 3 / 0.
    if (totalCoins > 0) coinsCollected = std::min(coinsCollected, totalCoins);
}

void CoinsCollectedText::Update() {
    if (recount) Recount();
    if (!coinsCollectedText || (coinsCollected == shownCount && totalCoins == shownTotal)) return;
    shownCount = coinsCollected;
    shownTotal = totalCoins;
    coinsCollectedText->SetText(std::to_string(coinsCollected) + " / " + std::to_string(totalCoins));
}

}  // namespace tricircuit
