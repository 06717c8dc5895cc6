/*
 * Checks the coin and gem balances against two outputs at once, the stored preferences and the
 * text of the menu's labels. A test loads a scene from JSON text, usually runs one frame so that
 * the wallet starts and stores its opening balance, then calls the wallet and reads both outputs
 * back. The preferences outlive a scene, so loading the menu again picks up the balance left
 * before.
 */
#include "playerdata/user_data.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "playerdata/pref_keys.hpp"
#include "support/engine_fixture.hpp"
#include "support/game_fixture.hpp"

namespace tricircuit::testing {
namespace {

constexpr const char* kMenu = R"({"objects": [
    {"name": "Wallet", "components": [{"type": "UserData",
        "allCoinsText": ["Canvas/Coins", "Canvas/Shop/Coins"], "allGemsText": ["Canvas/Gems"]}]},
    {"name": "Canvas", "children": [
        {"name": "Coins", "components": [{"type": "Text"}]},
        {"name": "Gems", "components": [{"type": "Text"}]},
        {"name": "Shop", "active": false, "children": [{"name": "Coins", "components": [{"type": "Text"}]}]}]}]})";

class UserDataTest : public GameTest<EngineTest> {
protected:
    std::string Label(const std::string& path) const {
        return engine_->activeScene()->Find(path)->GetComponent<engine::Text>()->text;
    }
    engine::Prefs& Prefs() { return engine_->prefs; }
};

TEST_F(UserDataTest, FreshInstallStoresAndShowsTheStartingValuesOnEveryLabel) {
    ASSERT_TRUE(LoadText(kMenu));
    EXPECT_FALSE(Prefs().HasKey(PrefKeys::Coins)) << "written when the wallet starts, not when it wakes";
    Frames(1);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::Coins), 500);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::Gems), 10);
    EXPECT_EQ(Label("Canvas/Coins"), "500");
    EXPECT_EQ(Label("Canvas/Shop/Coins"), "500") << "inactive labels are kept up to date too";
    EXPECT_EQ(Label("Canvas/Gems"), "10");
}

TEST_F(UserDataTest, DoublingDoublesCoinsAndAddsFiveGems) {
    ASSERT_TRUE(LoadText(kMenu));
    Frames(1);
    UserData* wallet = UserData::Instance();
    wallet->DoubleCoins();
    wallet->DoubleGems();
    EXPECT_EQ(wallet->GetCoins(), 1000);
    EXPECT_EQ(wallet->GetGems(), 15);
    EXPECT_EQ(Label("Canvas/Coins"), "1000");
    EXPECT_EQ(Label("Canvas/Gems"), "15");
}

TEST_F(UserDataTest, RewardBeforeTheWalletStartsOnAFreshInstallStoresOnlyTheReward) {
    ASSERT_TRUE(LoadText(kMenu));
    // The reward is added to nothing, not to the starting 500: the coins end at 100 rather than
    // 600. The start that follows finds a stored balance and leaves it alone.
    UserData::Instance()->UpdateCoins(100);
    UserData::Instance()->UpdateGems(3);
    Frames(1);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::Coins), 100);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::Gems), 3);
    EXPECT_EQ(Label("Canvas/Coins"), "100");
}

TEST_F(UserDataTest, ValuesAreStoredAsPassedAndSumsStopAtTheIntegerLimits) {
    ASSERT_TRUE(LoadText(kMenu));
    Frames(1);
    UserData* wallet = UserData::Instance();
    wallet->SetCoins(-40);
    EXPECT_EQ(wallet->GetCoins(), -40);
    wallet->SetCoins(std::numeric_limits<int>::max() - 10);
    // Ten below the maximum plus 100 would overflow an int, so the sum is held at the maximum.
    // Likewise, one above the minimum less 5 is held at the minimum.
    wallet->UpdateCoins(100);
    EXPECT_EQ(wallet->GetCoins(), std::numeric_limits<int>::max());
    wallet->DoubleCoins();
    EXPECT_EQ(wallet->GetCoins(), std::numeric_limits<int>::max());
    wallet->SetGems(std::numeric_limits<int>::min() + 1);
    wallet->UpdateGems(-5);
    EXPECT_EQ(wallet->GetGems(), std::numeric_limits<int>::min());
}

TEST_F(UserDataTest, LabelsShowARaceRewardAddedOutsideTheWalletWhenTheMenuStartsAgain) {
    ASSERT_TRUE(LoadText(kMenu));
    Frames(1);
    // This write goes past the wallet, so the label keeps 500 until a fresh wallet starts and
    // reads 500 + 300 = 800.
    Prefs().SetInt(PrefKeys::Coins, Prefs().GetInt(PrefKeys::Coins) + 300);
    EXPECT_EQ(Label("Canvas/Coins"), "500");
    ASSERT_TRUE(LoadText(kMenu));
    Frames(1);
    EXPECT_EQ(Label("Canvas/Coins"), "800");
}

TEST_F(UserDataTest, ASceneWithoutAWalletGetsOneOnFirstUse) {
    ASSERT_TRUE(LoadText(R"({"objects": []})"));
    // No frame is run here: the first Instance() call makes the object, and the starting 500 can
    // be read at once.
    ASSERT_NE(UserData::Instance(), nullptr);
    EXPECT_EQ(UserData::Instance()->gameObject()->name, "UserData");
    EXPECT_EQ(UserData::Instance()->GetCoins(), 500);
}

}  // namespace
}  // namespace tricircuit::testing
