#pragma once
// A tappable reward box of the menu: opens the coin, gem or combined offer of a rewarded video.
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/pointer_event.hpp"

namespace tricircuit {

enum class RewardType { Coin = 0, Gem = 1, CoinAndGem = 2 };

class BoxSelection : public engine::Component, public engine::PointerDownHandler {
public:
    // Designer fields
    RewardType rewardType = RewardType::Coin;

    void OnPointerDown(engine::PointerEventData& event) override;
    // Bound to a control: doubles the coins.
    void doubleReward();
    void DeclareFields(engine::FieldSet& f) override;
};

}  // namespace tricircuit
