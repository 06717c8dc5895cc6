/*
 * Ties a garage item to its bought flag in the preferences. Awake works out the item's position
 * and key prefix, then reads the flag; a purchase checks the balance, writes the reduced amount to
 * the wallet and sets the flag under the same key. Both sides build that key from the current
 * mainPref, prefToSave and mainIndex, so changing one of them points to a different flag.
 */
#include "playerdata/item_purchaser.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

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
    f("notEnoughCoinPanel", notEnoughCoinPanel)("notEnoughGemPanel", notEnoughGemPanel)("itemPurchaseButton",
                                                                                        itemPurchaseButton);
    f.Operation("PurchaseItem", &ItemPurchaser::PurchaseItem);
}

std::string ItemPurchaser::BoughtFlagKey() const { return PrefKeys::ItemBought(mainPref, prefToSave, mainIndex); }

void ItemPurchaser::Awake() {
    // Must come before the flag is read, as the index ends the key: "Car", "Hat" and position 2
    // give "CarHat2". Reordering the buttons therefore moves the flags to other items.
    mainIndex = gameObject()->GetSiblingIndex();
    if (isfree) return;
    engine::Prefs& prefs = engine().prefs;
    // The stored point replaces the designer's prefix before the lookup, so each point has its own
    // flag.
    if (isMultipleItems && prefs.HasKey(PrefKeys::PointIndex)) mainPref = prefs.GetString(PrefKeys::PointIndex);
    isUnlocked = prefs.GetInt(BoughtFlagKey(), 0) != 0;
    if (isUnlocked) {
        costAmount = 0;
        Show(purchaseIcon, false);
    }
}

void ItemPurchaser::PurchaseItem() {
    UserData* wallet = UserData::Instance();
    if (!wallet || (currencyType != CurrencyType::Coins && currencyType != CurrencyType::Gems)) return;
    const bool gems = currencyType == CurrencyType::Gems;
    const int balance = gems ? wallet->GetGems() : wallet->GetCoins();
    // A balance equal to the price is enough and leaves 0.
    if (balance < costAmount) {
        Show(gems ? notEnoughGemPanel : notEnoughCoinPanel, true);
        return;
    }
    // A negative designer price could push the sum past the integer range.
    const auto left =
        static_cast<int>(std::min<std::int64_t>(std::int64_t{balance} - costAmount, std::numeric_limits<int>::max()));
    if (gems) wallet->SetGems(left);
    else wallet->SetCoins(left);
    Show(purchaseIcon, false);
    isUnlocked = true;
    Show(itemPurchaseButton, false);
    engine().prefs.SetInt(BoughtFlagKey(), 1);
}

}  // namespace tricircuit
