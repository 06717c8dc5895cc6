/*
 * The tests follow a customised car from the garage into the profile file and back. They check the
 * colour text, the exact JSON of a record, the order of records, and the restore after a restart,
 * both in the garage and on the player's kart in a race. CustomiseJeep() makes the edits and saves
 * them, and File() then reads the profile from disk, so it is of use only after a save. The last
 * test skips the file and hands records straight to SetCarDataFromJson().
 */
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "garage/color_converter.hpp"
#include "garage/color_property.hpp"
#include "garage/garage_fixture.hpp"
#include "garage_report.hpp"
#include "playerdata/pref_keys.hpp"

namespace tricircuit::testing {
namespace {

TEST(ColorConverterTest, WritesEightUpperCaseDigitsWithAlphaAndReadsThemBack) {
    EXPECT_EQ(ColorConverter::ConverToHTMLString(glm::vec4(1.0f)), "FFFFFFFF");
    // 0.5 x 255 = 127.5 goes to the even neighbour 128.
    EXPECT_EQ(ColorConverter::ConverToHTMLString({0.1f, 0.3f, 1.0f, 0.5f}), "1A4CFF80");
    // Channels outside 0 to 1 are clamped before scaling: -1 gives 00 and 2 gives FF.
    EXPECT_EQ(ColorConverter::ConverToHTMLString({-1.0f, 2.0f, 0.0f, 1.0f}), "00FF00FF");
    const glm::vec4 back = ColorConverter::ConverToRGB("1A4CFF80");
    // The text holds eight bits per channel, so 0.1 comes back as 26 / 255, about 0.102. The
    // tolerance covers float rounding, not that loss.
    EXPECT_NEAR(back.r, 26 / 255.0f, 1e-6f);
    EXPECT_NEAR(back.a, 128 / 255.0f, 1e-6f);
}

class CarRecordsTest : public GarageTest {
protected:
    // The chrome-blue Jeep with monster front wheels, a decal and horns on its nose.
    void CustomiseJeep() {
        // The unlock is stored before the Jeep is shown, because a locked car can be shown but
        // does not become the selected one.
        Prefs().SetInt(PrefKeys::UnlockCar(5), 1);
        Garage().SetAllCarsIcons();
        Show(CarType::Jeep);
        Garage().ChangeColor(At<ColorProperty>("UI/ChromeBlue"));
        Garage().ChangeDecal(2);
        Garage().ChangeWheels(At<WheelType>("UI/MonsterFront"));
        Garage().ChangeWheels(At<WheelType>("UI/StockRear"));
        // The accessory goes to the current point, so point 1, the nose, must be set before the
        // horns are chosen.
        Garage().SetCurrentOrnamentPoint(1);
        Garage().ChangeCarAssecerry(engine::MeshLibrary::Get(AssetDirectory(), "accessories/horns"));
        Garage().SaveData();
    }
    // The ordered JSON type keeps members in file order, which the format test compares; the
    // library's default type would sort them by key. Parsing throws if the file is absent or
    // malformed.
    nlohmann::ordered_json File() {
        std::ifstream in(dataDir / "player" / "profile.json");
        return nlohmann::ordered_json::parse(in);
    }
};

TEST_F(CarRecordsTest, TheStoredRecordHasTheProfilesFormat) {
    Open();
    CustomiseJeep();
    const auto cars = File()["playerAttributesData"]["selrializableCarData"];
    ASSERT_EQ(cars.size(), 1u);
    const auto& jeep = cars[0];
    std::vector<std::string> members;
    for (auto it = jeep.begin(); it != jeep.end(); ++it) members.push_back(it.key());
    EXPECT_EQ(members, (std::vector<std::string>{"ID", "mainMaterial", "decalColorString", "decalIndex",
                                                 "accersoriesParts", "frontWheels", "rearWheels"}));
    EXPECT_EQ(jeep["ID"], 5);
    EXPECT_EQ(jeep["mainMaterial"]["materialIndex"], 2);
    // The record keeps the picked alpha, 0.5 as 80, although the paint on the model is drawn with
    // alpha 1.
    EXPECT_EQ(jeep["mainMaterial"]["colorString"], "1A4CFF80");
    EXPECT_EQ(jeep["decalColorString"], "FFFFFFFF");
    EXPECT_EQ(jeep["decalIndex"], 2);
    // The nose is point 1, and the horns are stored as entry 2 of the accessory meshes and not by
    // name.
    EXPECT_EQ(jeep["accersoriesParts"], nlohmann::ordered_json::parse(R"([{"pointIndex": 1, "meshIndex": 2}])"));
    EXPECT_EQ(jeep["frontWheels"],
              nlohmann::ordered_json::parse(R"({"TyreNameIndex": 2, "TyreTypeIndex": 0, "TyreMeshIndex": 1})"));
    // The stock wheel is not in the garage's wheel list.
    EXPECT_EQ(jeep["rearWheels"]["TyreMeshIndex"], -1);
}

// Saving the Jeep again rewrites its record in place: after Jeep, CTR, Jeep there are two records,
// with car 5 still first and now holding decal 4, and car 2 second.
TEST_F(CarRecordsTest, OneRecordPerCarAtItsFirstPositionInTheOrderOfFirstStore) {
    Open();
    CustomiseJeep();
    Show(CarType::CTR);
    Garage().ChangeColor(At<ColorProperty>("UI/MatteRed"));
    Garage().SaveData();
    Show(CarType::Jeep);
    Garage().ChangeDecal(4);
    Garage().SaveData();
    const auto cars = File()["playerAttributesData"]["selrializableCarData"];
    ASSERT_EQ(cars.size(), 2u);
    EXPECT_EQ(cars[0]["ID"], 5);
    EXPECT_EQ(cars[0]["decalIndex"], 4);
    EXPECT_EQ(cars[1]["ID"], 2);
}

TEST_F(CarRecordsTest, ACustomisedCarIsRestoredAfterARestartAndDrivesInTheNextRace) {
    Open();
    CustomiseJeep();
    // The restart means that the preset checked below must have been rebuilt from the stored
    // record and not left over from the edits.
    Restart();
    Open();
    EXPECT_EQ(Cars().currentPanel->carType, CarType::Jeep);
    CarData& jeep = At<CarData>("CarSelectionManager/Jeep");
    const CarPreset& preset = *jeep.carDataContainer;
    EXPECT_EQ(preset.selectedColor->colorType, ColorType::Chrome);
    // The preset holds the stored alpha, 80. The race report further down gives FF for the same
    // paint, because it reads what the kart shows.
    EXPECT_EQ(ColorConverter::ConverToHTMLString(preset.selectedColor->color), "1A4CFF80");
    EXPECT_EQ(preset.decalDetail->texture, jeep.availableDecals[2]);
    EXPECT_EQ(preset.frontWheels->tyreName, Tyre::Monster);
    ASSERT_EQ(preset.customParts.size(), 1u);
    EXPECT_EQ(preset.customParts[0]->activeAccessory->name, "accessories/horns");

    ASSERT_TRUE(LoadAsset("Desert"));
    Frames(2);
    engine::GameObject* kart = Engine().FindWithTag("Player");
    ASSERT_NE(kart, nullptr);
    engine::GameObject* car = kart->Find("BodyMesh/Cars/Jeep");
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->activeSelf());
    EXPECT_FALSE(kart->Find("BodyMesh/Cars/CTR")->activeSelf());
    CarData& raced = *car->GetComponent<CarData>();
    EXPECT_EQ(raced.playerCarBody->sharedMaterials[0]->name, "cars/jeep_chrome");
    EXPECT_EQ(raced.decalMaterial->mainTexture, raced.availableDecals[2]);
    EXPECT_TRUE(car->Find("Wheels/FrontMonster")->activeSelf());
    EXPECT_TRUE(car->Find("Points/Nose/Holder/Horns")->activeSelf());
    // The rival in a Jeep keeps its own decal layer: the garage's decal is the player's alone.
    engine::GameObject* rival = Engine().activeScene()->Find("Rival2/BodyMesh/Cars/Jeep/Body");
    ASSERT_NE(rival, nullptr);
    const auto& rivalLayers = rival->GetComponent<engine::MeshRenderer>()->sharedMaterials;
    ASSERT_EQ(rivalLayers.size(), 2u);
    // The two cars must not share one decal material object, or the player's texture would appear
    // on the rival too.
    EXPECT_NE(rivalLayers[1], raced.decalMaterial);
    EXPECT_EQ(rivalLayers[1]->mainTexture->name, "blank");

    // The run report reads back what the kart shows: the stored record's paint, decal, wheels and parts.
    nlohmann::ordered_json report;
    AddCarAndDriverReport(Engine(), report);
    const auto& shown = report["car"];
    EXPECT_EQ(shown["name"], "Jeep");
    EXPECT_EQ(shown["paint"]["finish"], "Chrome");
    EXPECT_EQ(shown["paint"]["color"], "1A4CFFFF");
    EXPECT_EQ(shown["decal"]["index"], 2);
    EXPECT_EQ(shown["wheels"]["front"]["tyre"], "Monster");
    EXPECT_EQ(shown["wheels"]["rear"]["tyre"], "Default");
    EXPECT_EQ(shown["accessories"],
              nlohmann::ordered_json::parse(R"([{"point": 1, "accessory": "accessories/horns"}])"));
    EXPECT_EQ(report["driver"]["hair"], "driver/hair_short");
    EXPECT_EQ(report["driver"]["items"].size(), 3u);
}

TEST_F(CarRecordsTest, RestoringARecordWithoutAccessoriesClearsThePresetsAndKeepsUnmentionedPoints) {
    Open();
    // The reference is held across the restores, so the checks below rely on SetCarDataFromJson()
    // changing this preset in place.
    CarPreset& preset = *At<CarData>("CarSelectionManager/CTR").carDataContainer;
    auto roof = std::make_shared<ActiveAccesory>();
    roof->index = 0;
    preset.customParts = {roof};
    Garage().selrializableCarData = SelrializableCarData{};
    // ID 2 is the CTR, the car whose preset is held above.
    Garage().selrializableCarData.ID = 2;
    Garage().SetCarDataFromJson();
    EXPECT_TRUE(preset.customParts.empty());

    preset.customParts = {roof};
    // The record mentions point 1 alone, with mesh 0, the spoiler. The roof entry at point 0
    // therefore stays, as the same object, and the new part follows it, which makes two. An empty
    // list, as in the first restore, clears everything instead.
    Garage().selrializableCarData.accersoriesParts = {CustomParts{1, 0}};
    Garage().SetCarDataFromJson();
    ASSERT_EQ(preset.customParts.size(), 2u);
    EXPECT_EQ(preset.customParts[0], roof);
    EXPECT_EQ(preset.customParts[1]->activeAccessory->name, "accessories/spoiler");
    // A wheel outside the wheel list restores kind and axle and keeps the mesh.
    preset.rearWheels->mesh = engine::MeshLibrary::Get(AssetDirectory(), "wheels/sport");
    // The first 1 selects Tyre::Car. The mesh index of -1 matches no entry in the wheel list, so
    // the sport mesh set above stays in place.
    Garage().selrializableCarData.rearWheels = TyreSerlizableData{1, 1, -1};
    Garage().SetCarDataFromJson();
    EXPECT_EQ(preset.rearWheels->tyreName, Tyre::Car);
    EXPECT_EQ(preset.rearWheels->mesh->name, "wheels/sport");
}

}  // namespace
}  // namespace tricircuit::testing
