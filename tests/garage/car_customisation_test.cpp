/*
 * The tests cover previews on the car in view, the basket of items still to pay for, and the
 * choice of accessory point. The Change calls alter the model at once, but SaveData() or a
 * successful PurchaseItem() is what stores a record in the profile, and SetCar() dresses the car
 * again from what was kept. Payment runs in a fixed order: SetCustomizeItem() fills the basket,
 * BuyCustomizeItem() totals it, and PurchaseItem() takes the gems.
 */
#include <gtest/gtest.h>

#include "garage/color_converter.hpp"
#include "garage/color_property.hpp"
#include "garage/garage_fixture.hpp"
#include "playerdata/pref_keys.hpp"

namespace tricircuit::testing {
namespace {

class CarCustomisationTest : public GarageTest {
protected:
    // The basket holds ItemPurchaser pointers, so a tag found by its path can be compared directly
    // with a basket entry.
    ItemPurchaser* Tag(const std::string& path) { return Object(path)->GetComponent<ItemPurchaser>(); }
    std::string CostText() { return At<engine::Text>("UI/Cost").text; }
};

TEST_F(CarCustomisationTest, ThePaintPreviewWritesAllFourChannelsAndApplyingWritesAlphaOne) {
    Open();
    Garage().ChangeColor(At<ColorProperty>("UI/ChromeBlue"));
    CarData& ctr = At<CarData>("CarSelectionManager/CTR");
    engine::MaterialPtr chrome = ctr.ColorProperties(ColorType::Chrome)->carMaterial;
    EXPECT_EQ(ctr.playerCarBody->sharedMaterials[0], chrome);
    EXPECT_EQ(chrome->color, glm::vec4(0.1f, 0.3f, 1.0f, 0.5f));
    EXPECT_EQ(chrome->specColor, glm::vec4(0.1f, 0.3f, 1.0f, 0.5f));
    Garage().SaveData();
    // SetCar() reapplies the stored paint, which turns the preview's alpha of 0.5 into 1. That is
    // why the text below ends in FF and not 80.
    Garage().SetCar();
    // The preset now holds the stored colour text's value.
    EXPECT_EQ(ColorConverter::ConverToHTMLString(chrome->color), "1A4CFFFF");
}

TEST_F(CarCustomisationTest, UnappliedPreviewsOfACarWithoutARecordVanishOnTheNextEdit) {
    Open();
    Garage().ChangeWheels(At<WheelType>("UI/MonsterFront"));
    EXPECT_TRUE(Object("CarSelectionManager/CTR/Wheels/FrontMonster")->activeSelf());
    // No SaveData() came before this call, so the previewed monster wheel gives way to the default
    // one.
    Garage().SetCar();
    EXPECT_FALSE(Object("CarSelectionManager/CTR/Wheels/FrontMonster")->activeSelf());
    EXPECT_TRUE(Object("CarSelectionManager/CTR/Wheels/FrontDefault")->activeSelf());
    // Apply without a change stores nothing.
    Garage().SaveData();
    EXPECT_TRUE(Profile().playerAttributesData.selrializableCarData.empty());
}

// Both decals share one key, so D1 replaces D0 and only its price of 4 counts. With a spoiler of 2
// on each of two points the total is 4 + 2 + 2 = 8.
TEST_F(CarCustomisationTest, TheBasketKeepsOneItemPerKeyAndTotalsWhatIsLeftToPay) {
    Open();
    Garage().SetCustomizeItem(Object("UI/Decals/D0"));
    Garage().SetCustomizeItem(Object("UI/Decals/D1"));
    ASSERT_EQ(Garage().allITemCosts.size(), 1u);
    EXPECT_EQ(Garage().allITemCosts[0], Tag("UI/Decals/D1"));
    // The same accessory kind on two points is two purchases.
    Garage().SetCurrentOrnamentPoint(0);
    Garage().SetCustomizeItem(Object("UI/Parts/Spoiler"));
    // The point must be chosen before the item is added, because the current point is part of what
    // keeps the two spoilers apart.
    Garage().SetCurrentOrnamentPoint(1);
    Garage().SetCustomizeItem(Object("UI/Parts/Spoiler2"));
    EXPECT_EQ(Garage().allITemCosts.size(), 3u);
    Garage().BuyCustomizeItem();
    EXPECT_EQ(Garage().totalItemCost, 4 + 2 + 2);
    EXPECT_EQ(CostText(), "8");
    EXPECT_TRUE(Object("UI/Buy")->activeSelf());
    EXPECT_FALSE(Object("UI/Apply")->activeSelf());

    // With nothing left to pay, the total is worked out afresh as 0 and not added to the earlier
    // 8, and the Apply button takes the place of Buy.
    for (ItemPurchaser* item : Garage().allITemCosts) item->costAmount = 0;
    Garage().BuyCustomizeItem();
    EXPECT_EQ(Garage().totalItemCost, 0);
    EXPECT_FALSE(Object("UI/Buy")->activeSelf());
    EXPECT_TRUE(Object("UI/Apply")->activeSelf());
}

TEST_F(CarCustomisationTest, ExactlyTheTotalInGemsBuysTheBasketAndAppliesTheCar) {
    Prefs().SetInt(PrefKeys::Gems, 4);
    Open();
    EXPECT_EQ(CostText(), "0");
    // Both calls are needed: this one sets the decal index that ends up in the record, the next
    // one puts the price in the basket.
    Garage().ChangeDecal(1);
    Garage().SetCustomizeItem(Object("UI/Decals/D1"));
    Garage().BuyCustomizeItem();
    Garage().PurchaseItem();
    EXPECT_EQ(Prefs().GetInt(PrefKeys::Gems), 0);
    EXPECT_EQ(CostText(), "");
    // A bought item costs 0 from here on, so it adds nothing to a later total.
    EXPECT_EQ(Tag("UI/Decals/D1")->costAmount, 0);
    EXPECT_EQ(Prefs().GetInt("DecalCar1"), 1);
    ASSERT_EQ(Profile().playerAttributesData.selrializableCarData.size(), 1u);
    EXPECT_EQ(Profile().playerAttributesData.selrializableCarData[0].decalIndex, 1);
    Garage().SetCar();
    EXPECT_EQ(CostText(), "0");
}

// Three gems do not cover the price of 4. The basket keeps its item and no record is written.
TEST_F(CarCustomisationTest, AShortGemBalanceShowsItsPanelAndChangesNothing) {
    Prefs().SetInt(PrefKeys::Gems, 3);
    Open();
    Garage().ChangeDecal(0);
    Garage().SetCustomizeItem(Object("UI/Decals/D1"));
    Garage().BuyCustomizeItem();
    Garage().PurchaseItem();
    EXPECT_TRUE(Object("UI/NotEnoughGemsCustom")->activeSelf());
    EXPECT_EQ(Prefs().GetInt(PrefKeys::Gems), 3);
    EXPECT_EQ(Garage().allITemCosts.size(), 1u);
    EXPECT_TRUE(Profile().playerAttributesData.selrializableCarData.empty());
}

// The CTR has points 0 and 1. The arrows stop at either end, and -1 leaves the index at 1 but
// turns the highlight off.
TEST_F(CarCustomisationTest, AccessoryPointsAndTheirArrowsStayWithinTheCarsPoints) {
    Open();
    Garage().OnLeftPoint();
    EXPECT_EQ(Garage().currentSelectedPointIndex, 0);
    Garage().OnRightPoint();
    EXPECT_EQ(Garage().currentSelectedPointIndex, 1);
    EXPECT_TRUE(Object("CarSelectionManager/CTR/Points/Nose/Highlight")->activeSelf());
    Garage().OnRightPoint();
    EXPECT_EQ(Garage().currentSelectedPointIndex, 1);
    Garage().SetCurrentOrnamentPoint(-1);
    EXPECT_EQ(Garage().currentSelectedPointIndex, 1);
    EXPECT_FALSE(Object("CarSelectionManager/CTR/Points/Nose/Highlight")->activeSelf());
}

}  // namespace
}  // namespace tricircuit::testing
