#include "playerdata/item_purchaser.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/fields.hpp"
#include "playerdata/pref_keys.hpp"
#include "playerdata/user_data.hpp"

namespace tricircuit {
namespace {

void Show(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void ItemPurchaser::DeclareFields(engine::FieldSet& f) {
    f("currencyType", currencyType)("purchaseIcon", purchaseIcon)("costAmount", costAmount)(
        "isMultipleItems", isMultipleItems)("prefToSave", prefToSave)("mainPref", mainPref)("isfree", isfree);
    f("notEnoughCoinPanel", notEnoughCoinPanel)("notEnoughGemPanel", notEnoughGemPanel)(
        "itemPurchaseButton", itemPurchaseButton);
    f.Operation("PurchaseItem", &ItemPurchaser::PurchaseItem);
}

std::string ItemPurchaser::BoughtFlagKey() const { return PrefKeys::ItemBought(mainPref, prefToSave, mainIndex); }

void ItemPurchaser::Awake() {
    mainIndex = gameObject()->GetSiblingIndex();
    if (isfree) return;
    engine::Prefs& prefs = engine().prefs;
    if (isMultipleItems && prefs.HasKey(PrefKeys::PointIndex)) mainPref = prefs.GetString(PrefKeys::PointIndex);
    isUnlocked = prefs.GetInt(BoughtFlagKey(), 0) != 0;
    if (isUnlocked) {
        costAmount = 0;
        Show(purchaseIcon, false);
    }
}

void ItemPurchaser::PurchaseItem() {
    UserData* wallet = UserData::Instance();
    if (!wallet) return;
    switch (currencyType) {
        case CurrencyType::Gems:
            if (wallet->GetGems() < costAmount) {
                Show(notEnoughGemPanel, true);
                return;
            }
            wallet->SetGems(wallet->GetGems() - costAmount);
            break;
        case CurrencyType::Coins:
            if (wallet->GetCoins() < costAmount) {
                Show(notEnoughCoinPanel, true);
                return;
            }
            wallet->SetCoins(wallet->GetCoins() - costAmount);
            break;
        default: return;
    }
    Show(purchaseIcon, false);
    isUnlocked = true;
    Show(itemPurchaseButton, false);
    engine().prefs.SetInt(BoughtFlagKey(), 1);
}

}  // namespace tricircuit
