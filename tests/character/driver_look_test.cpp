// The race's drivers: the player's figure wears the stored look, every rival its own, whatever the
// player chose in the menu (items, hair, and textures, which the menu writes into the shared materials).
#include <set>

#include <gtest/gtest.h>

#include "character/character_data.hpp"
#include "character/driver_look.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "playerdata/pref_keys.hpp"
#include "support/game_fixture.hpp"

namespace tricircuit::testing {
namespace {

// Reads what a figure really shows, from its active objects and materials, so that the tests
// compare the result and not the stored numbers.
class DriverLookTest : public GameTest<EngineTest> {
protected:
    // The items a figure shows, by object name, and its hair mesh ("none" when hidden).
    static std::vector<std::string> Worn(const CharacterData& figure) {
        std::vector<std::string> names;
        // Names come out in the order of customizableElements, and the expected lists below must
        // follow it. Items under a hidden parent, such as shirts below an inactive upper body, are
        // left out.
        for (const CustomizableElements* item : figure.customizableElements)
            if (item->gameObject()->activeInHierarchy()) names.push_back(item->gameObject()->name);
        return names;
    }
    static std::string Hair(const CharacterData& figure) {
        const engine::GameObject* hair = figure.gamePlayCharacter->hairMesh;
        // Checked before the mesh is read, so a hidden hair counts as "none" whatever mesh it
        // still holds.
        if (!hair->activeInHierarchy()) return "none";
        return hair->GetComponent<engine::MeshRenderer>()->mesh->name;
    }
    // Looks at the first renderer at or below the item. The path starts at the figure, not at the
    // scene, so the same path works for any driver; the item must exist, because no step of the
    // chain is checked for null.
    static const engine::TexturePtr& TextureOf(const CharacterData& figure, const std::string& item) {
        return figure.gameObject()
            ->Find(item)
            ->GetComponentInChildren<engine::MeshRenderer>()
            ->sharedMaterial()
            ->mainTexture;
    }
};

TEST_F(DriverLookTest, RivalsWearTheirOwnLooksWhileThePlayerWearsTheStoredOne) {
    // The player dressed in the menu: the jersey (second texture), joggers, boots, spiky hair.
    engine::Prefs& prefs = Engine().prefs;
    // Item numbers count from 0 within a category: shirt 2 is the Jersey, pants 2 the Joggers,
    // shoes 1 the Boots. They are stored before the race loads, because the figure dresses itself
    // from them when the scene starts.
    prefs.SetInt(PrefKeys::SelectedItem(0), 2);
    prefs.SetInt(PrefKeys::SelectedItem(1), 2);
    prefs.SetInt(PrefKeys::SelectedItem(2), 1);
    prefs.SetInt(PrefKeys::CharacterHair, 2);
    prefs.SetInt(PrefKeys::IsTutorial, 0);
    prefs.SetInt(PrefKeys::SelectedEnv, 1);
    ASSERT_TRUE(LoadAsset("Desert"));
    Frames(2);
    const CharacterData& player = *Engine().FindWithTag("Player")->GetComponentInChildren<CharacterData>();
    // The menu's texture choice lands in the shared item material, which the player's figure shows.
    const engine::TexturePtr jerseyPick = player.shirt_Items[2]->availabelTextures[1];
    // Writing to the shared material reaches any renderer that uses it, which is why a rival must
    // not render with it.
    player.shirt_Items[2]->itemMaterial->mainTexture = jerseyPick;
    EXPECT_EQ(Worn(player), (std::vector<std::string>{"Jersey", "Joggers", "Boots"}));
    EXPECT_EQ(Hair(player), "driver/hair_spiky");
    EXPECT_EQ(TextureOf(player, "UpperBody/Shirts/Jersey"), jerseyPick);

    // A set drops duplicates, so its size is the number of different looks.
    std::set<std::vector<std::string>> looks;
    for (engine::GameObject* kart : Engine().FindGameObjectsWithTag("AI")) {
        SCOPED_TRACE(kart->name);
        const CharacterData* rival = kart->GetComponentInChildren<CharacterData>();
        const DriverLook* look = kart->GetComponentInChildren<DriverLook>();
        ASSERT_NE(rival, nullptr);
        ASSERT_NE(look, nullptr) << "every rival's driver has a look of its own";
        std::vector<std::string> worn = Worn(*rival);
        // Compared before the hair is added: a rival must differ from the player in at least one
        // item, not by hair alone.
        EXPECT_NE(worn, Worn(player));
        worn.push_back(Hair(*rival));
        looks.insert(worn);
        // Its textures are its own copies, in the textures its look names.
        for (const CustomizableElements* item : rival->customizableElements) {
            // Hidden items are skipped; only what the rival wears has to have a material of its
            // own.
            if (!item->gameObject()->activeInHierarchy()) continue;
            const auto* r = item->gameObject()->GetComponentInChildren<engine::MeshRenderer>();
            // Compares the material objects themselves, so an equal-looking shared material would
            // still fail.
            EXPECT_NE(r->sharedMaterial(), item->itemMaterial.get()) << item->gameObject()->name;
        }
    }
    // Two rivals dressed alike would leave 3 here. It also fails when no kart carries the AI tag,
    // a case in which the loop above checks nothing.
    EXPECT_EQ(looks.size(), 4u) << "four rivals, four looks";
}

TEST_F(DriverLookTest, AFullBodyLookHidesShirtAndPantsAndALookWithoutOneWearsThem) {
    // Both figures come from one prefab and differ only in their DriverLook. Suit names a full
    // body and no shirt or pants; Casual names shirt and pants and no full body or glasses.
    ASSERT_TRUE(LoadText(R"({"objects": [
        {"prefab": "driver", "name": "Suit", "components": [{"type": "DriverLook", "hair": 3,
            "fullBody": {"item": 2, "texture": 1}, "shoes": {"item": 1, "texture": 2}, "glasses": {"item": 0}}]},
        {"prefab": "driver", "name": "Casual", "components": [{"type": "DriverLook", "hair": 1,
            "shirt": {"item": 1, "texture": 2}, "pants": {"item": 1}, "shoes": {"item": 2}}]}]})"));
    // The stored choice says no full body, yet Suit must still wear one: a figure with its own
    // look does not follow the player's keys. It is set before the first frame, when the figures
    // dress.
    Engine().prefs.SetInt(PrefKeys::FullBody, 0);
    Frames(1);
    const CharacterData& suit = *Engine().activeScene()->Find("Suit")->GetComponent<CharacterData>();
    EXPECT_EQ(Worn(suit), (std::vector<std::string>{"RaceSuit", "Boots", "Shades"}));
    EXPECT_FALSE(suit.upperBody->activeSelf());
    EXPECT_TRUE(suit.lowerbodyskirt->activeSelf());
    EXPECT_EQ(Hair(suit), "none") << "hair 3 is the bare head";
    EXPECT_EQ(TextureOf(suit, "LowerBodySkirt/Skirts/RaceSuit"), suit.skirt_Items[2]->availabelTextures[1]);
    // Texture 1 must land on the figure's own copy only. Written to the item's material, it would
    // show on other figures that render with that material.
    EXPECT_NE(suit.skirt_Items[2]->itemMaterial->mainTexture, suit.skirt_Items[2]->availabelTextures[1])
        << "the shared material keeps its texture";

    const CharacterData& casual = *Engine().activeScene()->Find("Casual")->GetComponent<CharacterData>();
    // Shirt 1, pants 1 and shoes 2 by their numbers; no Shades, because this look names no
    // glasses.
    EXPECT_EQ(Worn(casual), (std::vector<std::string>{"Hoodie", "Shorts", "Sandals"}));
    EXPECT_TRUE(casual.upperBody->activeSelf());
    EXPECT_FALSE(casual.lowerbodyskirt->activeSelf());
    EXPECT_EQ(Hair(casual), "driver/hair_long");
}

}  // namespace
}  // namespace tricircuit::testing
