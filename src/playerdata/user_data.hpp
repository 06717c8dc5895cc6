#pragma once
// The wallet: the one place the menus read and change the player's coins and gems, and that keeps every
// coin and gem label on screen up to date. The currencies live only in the preferences store, so every
// scene sees the same values; the race reward is added to "Coins" by the standings directly.
#include <vector>

#include "platform/core/singleton.hpp"
#include "platform/ui/text.hpp"

namespace tricircuit {

class UserData : public engine::Singleton<UserData> {
public:
    // Designer fields
    std::vector<engine::Text*> allCoinsText;  // every label that shows the coin count
    std::vector<engine::Text*> allGemsText;   // every label that shows the gem count

    int GetCoins() const;
    int GetGems() const;
    // Store the value exactly as passed: spending callers check the balance first.
    void SetCoins(int coins);
    void SetGems(int gems);
    // Add to the stored value (an absent key counts as 0): every reward goes through these.
    void UpdateCoins(int coins);
    void UpdateGems(int gems);
    void DoubleCoins();
    // Adds five gems; the name is kept from the reward it was first made for.
    void DoubleGems();
    // Shows the stored coins and gems on every registered label.
    void SetUserCoinsAndGems();

    void Start() override;
    void DeclareFields(engine::FieldSet& f) override;
};

}  // namespace tricircuit
