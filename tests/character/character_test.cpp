/*
 * Checks how stored preferences dress the driver figure, and how the menu's changes reach both
 * figure and preferences. Race() and Menu() load different scenes around the same driver prefab
 * and then step frames, since the tests look at the figure only after it has had time to update.
 * The race tests put their stored values in place before Race(); the menu tests call the
 * CharacterManager, step frames again and then compare the active objects with the keys.
 */
#include <gtest/gtest.h>

#include "character/character_data.hpp"
#include "character/character_manager.hpp"
#include "playerdata/pref_keys.hpp"
#include "support/game_fixture.hpp"

namespace tricircuit::testing {
namespace {

class CharacterTest : public GameTest<EngineTest> {
protected:
    // The race figure restores itself in any scene but the main menu.
    void Race() {
        // ASSERT_TRUE returns from the enclosing function, so helpers that use it must return
        // void, and a failed load ends only the helper.
        ASSERT_TRUE(LoadText(R"({"objects": [{"prefab": "driver"}]})"));
        Frames(1);
    }
    void Menu() {
        // The three hair entries are the three cases: 0 has a mesh, 1 is HEAD, which shows no
        // hair, and 2 has no mesh.
        ASSERT_TRUE(Engine().LoadSceneFromText("MainMenu", R"({"objects": [
            {"name": "Dressing", "components": [{"type": "CharacterManager", "characterData": "Driver",
                "hairMesh": "Driver/Hair",
                "availableHairs": [{"hairMesh": "driver/hair_short"}, {"hairMesh": "HEAD"}, {}]}]},
            {"prefab": "driver"}]})"));
        Frames(3);
    }
    // Takes the parents into account: the Tee counts as hidden once UpperBody is off. The path
    // must exist in the scene, as the lookup is dereferenced unchecked.
    bool Shown(const std::string& path) { return Engine().activeScene()->Find("Driver/" + path)->activeInHierarchy(); }
    CharacterManager& Dressing() { return *CharacterManager::Instance(); }
    engine::Prefs& Prefs() { return Engine().prefs; }
};

TEST_F(CharacterTest, WithNoStoredKeysTheRaceFigureWearsTheFirstOfEverything) {
    Race();
    EXPECT_TRUE(Shown("UpperBody/Shirts/Tee"));
    EXPECT_FALSE(Shown("UpperBody/Shirts/Hoodie"));
    EXPECT_TRUE(Shown("Legs/Pants/Jeans"));
    EXPECT_TRUE(Shown("Items/Shoess/Trainers"));
    // No FullBody key means shirt and pants, so even the first skirt stays hidden.
    EXPECT_FALSE(Shown("LowerBodySkirt/Skirts/Dress"));
    EXPECT_TRUE(Shown("UpperBody"));
    EXPECT_FALSE(Shown("LowerBodySkirt"));
    EXPECT_TRUE(Shown("Hair"));
}

TEST_F(CharacterTest, AStoredFullBodyLookWithoutASkirtNumberShowsTheFirstSkirt) {
    Prefs().SetInt(PrefKeys::FullBody, 1);
    // There is no CharacterManager in the race scene, so 3 counts in the prefab's own hairs; in
    // Menu()'s list HEAD is entry 1.
    Prefs().SetInt(PrefKeys::CharacterHair, 3);
    Race();
    EXPECT_TRUE(Shown("LowerBodySkirt/Skirts/Dress"));
    EXPECT_FALSE(Shown("UpperBody"));
    EXPECT_FALSE(Shown("Legs"));
    EXPECT_TRUE(Shown("LowerBodySkirt"));
    EXPECT_FALSE(Shown("UpperBody/Shirts/Tee"));
    EXPECT_FALSE(Shown("Hair")) << "the HEAD entry shows no hair";
}

TEST_F(CharacterTest, AFreshMenuStoresTheFirstItemsAndASkirtOrPantsSwitchTheLook) {
    Menu();
    // The default of -1 tells a stored 0 from a missing key. Categories are 0 shirts, 1 pants, 2
    // shoes; skirts are 3.
    for (int category : {0, 1, 2}) EXPECT_EQ(Prefs().GetInt(PrefKeys::SelectedItem(category), -1), 0) << category;
    EXPECT_EQ(Prefs().GetInt(PrefKeys::CharacterHair, -1), 0);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::FullBody, -1), 0);

    Dressing().OnChangeSkirt(2);
    Frames(3);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::FullBody), 1);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::SelectedItem(3)), 2);
    EXPECT_TRUE(Shown("LowerBodySkirt/Skirts/RaceSuit"));
    EXPECT_FALSE(Shown("UpperBody"));
    Dressing().OnChangeShoe(1);
    Frames(3);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::FullBody), 1) << "shoes keep the full-body look";
    EXPECT_TRUE(Shown("Items/Shoess/Boots"));
    // Pants end the full-body look: FullBody returns to 0 and the upper body comes back.
    Dressing().OnChangePant(0);
    Frames(3);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::FullBody), 0);
    EXPECT_TRUE(Shown("UpperBody"));
    EXPECT_FALSE(Shown("LowerBodySkirt"));
}

TEST_F(CharacterTest, TexturesAreRememberedPerItemAndNothingIsStoredBeforeAnItem) {
    Restart();
    ASSERT_TRUE(Engine().LoadSceneFromText("MainMenu", R"({"objects": [
        {"name": "Dressing", "components": [{"type": "CharacterManager"}]}]})"));
    Frames(1);
    // With no item chosen yet there is nothing to file the texture under, so neither key may
    // appear.
    Dressing().ChangeItemTextures(2);
    EXPECT_FALSE(Prefs().HasKey(PrefKeys::SelectedTexture(0, 0)));
    EXPECT_FALSE(Prefs().HasKey(PrefKeys::SelectedItem(0)));

    Menu();
    Dressing().OnChangeShirt(1);
    Frames(3);
    Dressing().ChangeItemTextures(2);
    auto& hoodie =
        *Engine().activeScene()->Find("Driver/UpperBody/Shirts/Hoodie")->GetComponent<CustomizableElements>();
    EXPECT_EQ(hoodie.itemMaterial->mainTexture, hoodie.availabelTextures[2]);
    // Category 0 (shirts) and item 1 (the hoodie) make the suffix 01; the literal pins the stored
    // key's spelling.
    EXPECT_EQ(Prefs().GetInt("SelectedTexture01"), 2);
    Dressing().OnChangeShirt(0);
    Frames(3);
    Dressing().OnChangeShirt(1);
    Frames(3);
    EXPECT_EQ(Dressing().currentSelectedToggle, 2) << "back on the hoodie, its last texture";
}

TEST_F(CharacterTest, TheHeadHairHidesTheHairAndAnEntryWithoutAMeshChangesNothing) {
    Menu();
    Dressing().ChangeHairMesh(1);
    Frames(3);
    EXPECT_FALSE(Shown("Hair"));
    EXPECT_EQ(Prefs().GetInt(PrefKeys::CharacterHair), 1);
    // Entry 2 has no mesh, so the stored choice stays at 1 from the step before.
    Dressing().ChangeHairMesh(2);
    Frames(3);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::CharacterHair), 1);
    Dressing().ChangeHairMesh(0);
    Frames(3);
    EXPECT_TRUE(Shown("Hair"));
}

}  // namespace
}  // namespace tricircuit::testing
