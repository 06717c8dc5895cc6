/*
 * Turns a press on a reward box into showing one of the menu's offer panels, picked by the box's
 * reward type. Doubling the coins is a separate operation on the player's wallet and does not
 * depend on that type.
 */
#include "frontend/box_selection.hpp"

#include "frontend/ui_manager.hpp"
#include "playerdata/user_data.hpp"
#include "services/ads_manager_wrapper.hpp"

namespace tricircuit {

void BoxSelection::DeclareFields(engine::FieldSet& f) {
    f("rewardType", rewardType);
    f.Operation("doubleReward", &BoxSelection::doubleReward);
}

void BoxSelection::OnPointerDown(engine::PointerEventData&) {
    UIManager* menu = UIManager::Instance();
    // Without an ads manager or a menu the press opens no offer.
    if (!AdsManagerWrapper::Instance || !menu) return;
    engine::GameObject* offer = rewardType == RewardType::Coin         ? menu->GetCoinPanel
                                : rewardType == RewardType::Gem        ? menu->GetGemPanel
                                : rewardType == RewardType::CoinAndGem ? menu->GetCoinsAndGemPanel
                                                                       : nullptr;
    if (offer) offer->SetActive(true);
}

void BoxSelection::doubleReward() {
    if (UserData* wallet = UserData::Instance()) wallet->DoubleCoins();
}

}  // namespace tricircuit
