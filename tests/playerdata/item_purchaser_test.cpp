/*
 * Tests a garage price tag that pays from stored balances and remembers the purchase in
 * preferences. Each test sets preferences first and then loads the scene, because the tag takes
 * its unlocked state, price and badge from them while the scene comes up. Purchases are then
 * judged by the balance, the stored flag and which objects are active. Preferences outlast a scene
 * load, so a test that loads twice must undo what the first pass stored.
 */
#include "playerdata/item_purchaser.hpp"

#include <gtest/gtest.h>

#include "playerdata/pref_keys.hpp"
#include "playerdata/user_data.hpp"
#include "support/engine_fixture.hpp"
#include "support/game_fixture.hpp"

namespace tricircuit::testing {
namespace {

// A garage row of price tags; the second tag (position 1) is the one under test.
std::string Garage(const std::string& tag) {
    // The argument is a fragment of component members placed after a trailing comma, so it must
    // not be empty or the JSON would be invalid.
    return R"({"objects": [
        {"name": "Wallet", "components": [{"type": "UserData"}]},
        {"name": "NotEnoughCoins", "active": false}, {"name": "NotEnoughGems", "active": false},
        {"name": "BasketBuy"},
        {"name": "Row", "children": [
            {"name": "First"},
            {"name": "Tag", "components": [{"type": "ItemPurchaser", "mainPref": "Spoiler", "prefToSave": "Car5",
                "purchaseIcon": "Row/Tag/Badge", "notEnoughCoinPanel": "NotEnoughCoins",
                "notEnoughGemPanel": "NotEnoughGems", "itemPurchaseButton": "BasketBuy", )" +
           tag + R"(}], "children": [{"name": "Badge"}]}]}]})";
}

class ItemPurchaserTest : public GameTest<EngineTest> {
protected:
    ItemPurchaser* Tag() const { return engine_->activeScene()->Find("Row/Tag")->GetComponent<ItemPurchaser>(); }
    // Reads the object's own flag, so an inactive parent does not affect the answer.
    bool Active(const std::string& path) const { return engine_->activeScene()->Find(path)->activeSelf(); }
    engine::Prefs& Prefs() { return engine_->prefs; }
};

TEST_F(ItemPurchaserTest, ABalanceExactlyEqualToThePriceBuysTheItem) {
    for (auto [currency, key] : {std::pair{0, PrefKeys::Coins}, std::pair{1, PrefKeys::Gems}}) {
        SCOPED_TRACE(key);
        Prefs().SetInt(key, 200);
        ASSERT_TRUE(LoadText(Garage(R"("costAmount": 200, "currencyType": )" + std::to_string(currency))));
        Frames(1);
        EXPECT_EQ(Tag()->mainIndex, 1);
        Tag()->PurchaseItem();
        EXPECT_EQ(Prefs().GetInt(key), 0);
        EXPECT_TRUE(Tag()->isUnlocked);
        EXPECT_FALSE(Active("Row/Tag/Badge"));
        EXPECT_FALSE(Active("BasketBuy"));
        // The key joins mainPref, prefToSave and the tag's position among its siblings: "Spoiler",
        // "Car5" and 1, since "First" holds position 0.
        EXPECT_EQ(Prefs().GetInt("SpoilerCar51"), 1);
        // Clears the flag so that the pass for gems starts with a locked item.
        Prefs().SetInt("SpoilerCar51", 0);
    }
}

TEST_F(ItemPurchaserTest, AShortBalanceShowsThatCurrencysPanelAndChangesNothing) {
    for (auto [currency, key, panel] :
         {std::tuple{0, PrefKeys::Coins, "NotEnoughCoins"}, std::tuple{1, PrefKeys::Gems, "NotEnoughGems"}}) {
        SCOPED_TRACE(key);
        // One less than the price, the closest balance that must be refused.
        Prefs().SetInt(key, 199);
        ASSERT_TRUE(LoadText(Garage(R"("costAmount": 200, "currencyType": )" + std::to_string(currency))));
        Tag()->PurchaseItem();
        EXPECT_EQ(Prefs().GetInt(key), 199);
        EXPECT_TRUE(Active(panel));
        EXPECT_FALSE(Tag()->isUnlocked);
        EXPECT_TRUE(Active("Row/Tag/Badge"));
        // Asks for the key itself, since a stored 0 would read the same as no entry.
        EXPECT_FALSE(Prefs().HasKey("SpoilerCar51"));
    }
}

TEST_F(ItemPurchaserTest, ABoughtItemIsFreeAndUnbadgedWhenTheGarageOpensAgain) {
    Prefs().SetInt("SpoilerCar51", 1);
    ASSERT_TRUE(LoadText(Garage(R"("costAmount": 200)")));
    EXPECT_TRUE(Tag()->isUnlocked);
    // The scene sets 200; finding the flag at 1 turns the price to 0.
    EXPECT_EQ(Tag()->costAmount, 0);
    EXPECT_FALSE(Active("Row/Tag/Badge"));
}

TEST_F(ItemPurchaserTest, AFreeTagNeverReadsItsFlagAndKeepsItsPriceAndBadge) {
    Prefs().SetInt("SpoilerCar51", 1);
    ASSERT_TRUE(LoadText(Garage(R"("costAmount": 200, "isfree": true)")));
    // The flag is stored as 1 and would unlock an ordinary tag, as the test before shows; with
    // isfree set it has no effect.
    EXPECT_FALSE(Tag()->isUnlocked);
    EXPECT_EQ(Tag()->costAmount, 200);
    EXPECT_TRUE(Active("Row/Tag/Badge"));
}

TEST_F(ItemPurchaserTest, APerPointItemTakesTheStoredPointAsTheFirstKeyPart) {
    Prefs().SetString(PrefKeys::PointIndex, "Point3");
    Prefs().SetInt("Point3Car51", 1);
    ASSERT_TRUE(LoadText(Garage(R"("costAmount": 50, "isMultipleItems": true)")));
    // The stored point replaces the "Spoiler" given by the scene before the flag is looked up, so
    // the key becomes "Point3", "Car5" and 1 joined.
    EXPECT_EQ(Tag()->mainPref, "Point3");
    EXPECT_TRUE(Tag()->isUnlocked);
}

}  // namespace
}  // namespace tricircuit::testing
