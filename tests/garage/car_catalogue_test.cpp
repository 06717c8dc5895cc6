/*
 * The tests drive car selection, car purchase and the dressing of a car model through the garage
 * fixture. Most of them seed preferences or a preset, call Open(), act through Garage(), Cars() or
 * LoadCarDat(), and then read back the preferences and the active flags of scene objects. The
 * state they share is the preference store, which carries unlocks, balances and the selected car
 * from one step to the next, and across Restart(). The preset tests edit the preset in place, so
 * nothing shows on the model until LoadCarDat() runs again.
 */
#include <gtest/gtest.h>

#include "garage/garage_fixture.hpp"
#include "playerdata/pref_keys.hpp"
#include "vehicles/car_data.hpp"

namespace tricircuit::testing {
namespace {

using CarCatalogueTest = GarageTest;

// Showing a car and selecting it are separate. The Jeep's object becomes active while the stored
// selection stays 2, the CTR, and CheckCarUnlock() then returns the panel to that stored car.
TEST_F(CarCatalogueTest, AFirstStartShowsCtrAndALockedCarNeverBecomesTheSelectedCar) {
    Open();
    ASSERT_NE(Cars().currentPanel, nullptr);
    EXPECT_EQ(Cars().currentPanel->carType, CarType::CTR);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::SelectedCar), 2);
    EXPECT_FALSE(Object("CarSelectionManager/Jeep")->activeSelf());

    Show(CarType::Jeep);
    EXPECT_TRUE(Object("CarSelectionManager/Jeep")->activeSelf());
    EXPECT_FALSE(Object("CarSelectionManager/CTR")->activeSelf());
    EXPECT_EQ(Prefs().GetInt(PrefKeys::SelectedCar), 2);

    Garage().CheckCarUnlock();
    EXPECT_EQ(Cars().currentPanel->carType, CarType::CTR);
    EXPECT_EQ(Garage().selectedCarIndex, 2);
}

TEST_F(CarCatalogueTest, AnUnknownCarLogsAndLeavesTheSelectionAlone) {
    Open();
    Cars().SwitchCar(CarType::BirdCar);
    EXPECT_TRUE(engine::Log::Contains("The desired canvas was not found!", engine::LogLevel::Warning));
    EXPECT_EQ(Cars().currentPanel->carType, CarType::CTR);
    // The panel pointer still names the CTR although its object is now hidden, so currentPanel
    // alone does not tell that a car is visible.
    EXPECT_FALSE(Object("CarSelectionManager/CTR")->activeSelf());
}

// The price check must accept equality: 300 - 300 leaves 0 in the currency used, while the other
// balance stays at 300.
TEST_F(CarCatalogueTest, BuyingWithExactlyThePriceLeavesNothingAndSelectsTheCar) {
    for (bool gems : {false, true}) {
        SCOPED_TRACE(gems ? "gems" : "coins");
        Restart();
        // Both balances are set again on each pass, because the pass before has spent one of them.
        Prefs().SetInt(PrefKeys::Coins, 300);
        Prefs().SetInt(PrefKeys::Gems, 300);
        Open();
        Show(CarType::Jeep);
        if (gems) Garage().BuyCarGems(300);
        else Garage().BuyCarCoins(300);
        EXPECT_EQ(Prefs().GetInt(gems ? PrefKeys::Gems : PrefKeys::Coins), 0);
        EXPECT_EQ(Prefs().GetInt(gems ? PrefKeys::Coins : PrefKeys::Gems), 300);
        EXPECT_EQ(Prefs().GetInt(PrefKeys::SelectedCar), 5);
        EXPECT_EQ(Prefs().GetInt(PrefKeys::UnlockCar(5)), 1);
        EXPECT_TRUE(At<CarData>("CarSelectionManager/Jeep").carStat.isUnlocked);
        EXPECT_TRUE(Object("UI/NewCar")->activeSelf());
    }
}

// Each balance is one short of its price, 299 against 300 and 9 against 10, so both purchases are
// refused.
TEST_F(CarCatalogueTest, AShortBalanceShowsItsPanelAndKeepsTheCarLocked) {
    Prefs().SetInt(PrefKeys::Coins, 299);
    Prefs().SetInt(PrefKeys::Gems, 9);
    Open();
    Show(CarType::Jeep);
    Garage().BuyCarCoins(300);
    Garage().BuyCarGems(10);
    EXPECT_TRUE(Object("UI/NotEnoughCoins")->activeSelf());
    EXPECT_TRUE(Object("UI/NotEnoughGems")->activeSelf());
    EXPECT_EQ(Prefs().GetInt(PrefKeys::Coins), 299);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::Gems), 9);
    // HasKey is stricter than reading a 0: a refused purchase must not write the unlock key at
    // all.
    EXPECT_FALSE(Prefs().HasKey(PrefKeys::UnlockCar(5)));
    EXPECT_EQ(Prefs().GetInt(PrefKeys::SelectedCar), 2);
}

// Showing an unlocked car is enough to store it as the selection, with no purchase. The second
// Open() then has only the stored 5 to go by when it picks the Jeep's panel.
TEST_F(CarCatalogueTest, AnUnlockedCarIsSelectedWhenShownAgainAfterARestart) {
    Prefs().SetInt(PrefKeys::UnlockCar(5), 1);
    Open();
    Garage().SetAllCarsIcons();
    Show(CarType::Jeep);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::SelectedCar), 5);
    Restart();
    Open();
    EXPECT_EQ(Cars().currentPanel->carType, CarType::Jeep);
}

// Applying a preset to a model: paint, decal, accessories and wheels, and the quirks the garage relies on.
class LoadCarDatTest : public GarageTest {
protected:
    CarData& Ctr() { return At<CarData>("CarSelectionManager/CTR"); }
    // This is a reference to the car's own preset, so a test's edits are what the next
    // LoadCarDat() reads.
    CarPreset& Preset() { return *Ctr().carDataContainer; }
    // Slot 0 is looked up on each call, and loading another finish can put a different material
    // there. A test that needs the earlier material must keep its own pointer to it.
    engine::Material& Paint() { return *Ctr().playerCarBody->sharedMaterials[0]; }
};

// The alpha of 0.5 tells the two chrome colours apart: specColor takes all four channels, while
// color gets the same red, green and blue with alpha forced to 1.
TEST_F(LoadCarDatTest, ChromeSetsTheSpecularColourAndOtherFinishesLeaveIt) {
    Open();
    Preset().selectedColor->colorType = ColorType::Chrome;
    Preset().selectedColor->color = {0.1f, 0.3f, 1.0f, 0.5f};
    Ctr().LoadCarDat();
    engine::MaterialPtr chrome = Ctr().ColorProperties(ColorType::Chrome)->carMaterial;
    EXPECT_EQ(Ctr().playerCarBody->sharedMaterials[0], chrome);
    EXPECT_EQ(chrome->specColor, glm::vec4(0.1f, 0.3f, 1.0f, 0.5f));
    EXPECT_EQ(chrome->color, glm::vec4(0.1f, 0.3f, 1.0f, 1.0f));

    Preset().selectedColor->colorType = ColorType::Matte;
    Preset().selectedColor->color = {0.9f, 0.1f, 0.1f, 1.0f};
    Ctr().LoadCarDat();
    EXPECT_EQ(Paint().color, glm::vec4(0.9f, 0.1f, 0.1f, 1.0f));
    // The chrome material is checked through the pointer kept above, since slot 0 now holds the
    // matte paint. Its specular colour must still be the one from the first load.
    EXPECT_EQ(chrome->specColor, glm::vec4(0.1f, 0.3f, 1.0f, 0.5f));
}

TEST_F(LoadCarDatTest, ADefaultPresetKeepsTheAuthoredLook) {
    Open();
    engine::MaterialPtr before = Ctr().playerCarBody->sharedMaterials[0];
    // The colour is copied by value. Reading it later through the shared material would compare
    // the material with itself.
    const glm::vec4 colour = before->color;
    Preset().isDefault = true;
    // Finish and front tyre are set to values that would visibly change the car, so the unchanged
    // look below shows that isDefault overrides them.
    Preset().selectedColor->colorType = ColorType::Chrome;
    Preset().frontWheels->tyreName = Tyre::Monster;
    Ctr().LoadCarDat();
    EXPECT_EQ(Ctr().playerCarBody->sharedMaterials[0], before);
    EXPECT_EQ(before->color, colour);
    EXPECT_TRUE(Object("CarSelectionManager/CTR/Wheels/FrontDefault")->activeSelf());
    EXPECT_FALSE(Object("CarSelectionManager/CTR/Wheels/FrontMonster")->activeSelf());
}

// The index decides, not the texture: with -1 the default decal is shown although a texture is
// set. The decal colour still applies, with its alpha of 0.3 replaced by 1.
TEST_F(LoadCarDatTest, ANegativeDecalIndexShowsTheDefaultDecalEvenWithATexture) {
    Open();
    Preset().decalDetail->texture = Ctr().availableDecals[1];
    Preset().decalDetail->decalIndex = -1;
    Preset().decalDetail->decalColor = {0.2f, 0.4f, 0.6f, 0.3f};
    Ctr().LoadCarDat();
    EXPECT_EQ(Ctr().decalMaterial->mainTexture, Ctr().defaultDecal);
    EXPECT_EQ(Ctr().decalMaterial->color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    Preset().decalDetail->decalIndex = 1;
    Ctr().LoadCarDat();
    EXPECT_EQ(Ctr().decalMaterial->mainTexture, Ctr().availableDecals[1]);
}

TEST_F(LoadCarDatTest, AccessoriesAndWheelsFollowThePreset) {
    Open();
    auto entry = std::make_shared<ActiveAccesory>();
    // Index 1 is the Nose point. No entry names index 0, so the Roof point is expected to be
    // inactive after the load.
    entry->index = 1;
    entry->activeAccessory = engine::MeshLibrary::Get(AssetDirectory(), "accessories/horns");
    Preset().customParts = {entry};
    Preset().rearWheels->tyreName = Tyre::Monster;
    Preset().rearWheels->mesh = engine::MeshLibrary::Get(AssetDirectory(), "wheels/monster");
    Ctr().LoadCarDat();
    EXPECT_FALSE(Object("CarSelectionManager/CTR/Points/Roof")->activeSelf());
    EXPECT_TRUE(Object("CarSelectionManager/CTR/Points/Nose")->activeSelf());
    EXPECT_TRUE(Object("CarSelectionManager/CTR/Points/Nose/Holder/Horns")->activeSelf());
    EXPECT_FALSE(Object("CarSelectionManager/CTR/Points/Nose/Holder/Spoiler")->activeSelf());
    EXPECT_FALSE(Object("CarSelectionManager/CTR/Wheels/RearDefault")->activeSelf());
    EXPECT_TRUE(Object("CarSelectionManager/CTR/Wheels/RearMonster")->activeSelf());
    // The front stays on the Default kind, which draws the car's own wheel.
    EXPECT_EQ(MeshOf(Object("CarSelectionManager/CTR/Wheels/FrontDefault/Left/Wheel")), Ctr().defaultTyreFront);

    // An empty list must also switch off what the earlier load switched on, here the horns on the
    // nose. The loops check four parts on each of two points, and the streamed text names the one
    // that fails.
    Preset().customParts.clear();
    Ctr().LoadCarDat();
    for (const char* point : {"Roof", "Nose"})
        for (const char* part : {"Spoiler", "Antenna", "Horns", "Lightbar"})
            EXPECT_FALSE(
                Object(std::string("CarSelectionManager/CTR/Points/") + point + "/Holder/" + part)->activeSelf())
                << point << "/" << part;
}

}  // namespace
}  // namespace tricircuit::testing
