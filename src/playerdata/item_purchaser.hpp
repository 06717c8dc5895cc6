#pragma once
// The price tag on a garage customisation button: remembers whether its item is bought (a flag in the
// preferences store under mainPref + prefToSave + the button's position) and buys the single item with
// its own currency through the wallet.
#include <string>

#include "platform/core/component.hpp"
#include "playerdata/currency_type.hpp"

namespace engine {
class GameObject;
}

namespace tricircuit {

class ItemPurchaser : public engine::Component {
public:
    // Designer fields
    CurrencyType currencyType = CurrencyType::Coins;
    engine::GameObject* purchaseIcon = nullptr;  // price badge, hidden once bought
    int costAmount = 0;                          // price; 0 once bought
    bool isMultipleItems = false;                // bought separately for each accessory point of a car
    std::string prefToSave;                      // second part of the bought-flag key
    std::string mainPref;                        // first part; per-point items take the stored "PointIndex"
    bool isfree = false;                         // nothing is read or stored for a free item
    // The menu's panels shown when the balance is short, and the garage basket's buy button that a
    // single purchase hides; all three are the menu's objects.
    engine::GameObject* notEnoughCoinPanel = nullptr;
    engine::GameObject* notEnoughGemPanel = nullptr;
    engine::GameObject* itemPurchaseButton = nullptr;

    // Run-time state (the garage basket also writes isUnlocked, costAmount and mainPref)
    bool isUnlocked = false;
    int mainIndex = 0;  // the button's position among its siblings

    // Bound to the item's buy button.
    void PurchaseItem();
    std::string BoughtFlagKey() const;

    void Awake() override;
    void DeclareFields(engine::FieldSet& f) override;
};

}  // namespace tricircuit
