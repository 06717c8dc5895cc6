// The garage through the real executable: a car bought and painted in the menu's garage and a dressed
// driver are what the next race shows (the run report's car and driver), and the profile keeps the car.
#include <gtest/gtest.h>

#include "support/engine_fixture.hpp"
#include "support/game_run.hpp"

namespace tricircuit::testing {
namespace {

// Two launches share one profile directory. The first buys, paints, dresses and goes on to a race;
// the second opens the menu and shows what was saved.
TEST(GarageFlowTest, ACarBoughtAndPaintedInTheGarageIsTheCarOfTheNextRace) {
    const auto dir = FreshDirectory("garage_flow");
    // These prefixes are spliced into the script by closing the raw string, adding the path and
    // opening it again. The JSON string stays open across the splice, so a prefix must not contain
    // a character that JSON would need escaped.
    const std::string cars = "Canvas/Panels/CarSelection", garage = "Canvas/Panels/VehicleCustomization/Customise",
                      driver = "Canvas/Panels/CharacterSelection";
    // The order of the presses matters: the daily reward and new car popups are closed before the
    // script goes on, and the car is bought before the garage is opened, so that the paint, decal
    // and wheels go to the Jeep. Those are picked first and then paid for by one Buy at 2.6, ahead
    // of the Back at 2.8.
    ScriptedRun run = RunScripted(dir, "race",
                                  "--scene MainMenu --seconds 16 --clock 2026-12-24T10:00:00 --set IsTutorial=0 "
                                  "--set Gems=20",
                                  R"([
        {"at": 1, "press": "Canvas/Popups/DailyRewardPanel/Box/ClaimButton"},
        {"at": 1.2, "press": ")" + cars +
                                      R"(/CarIcons/Car5"},
        {"at": 1.4, "press": ")" + cars +
                                      R"(/CarPurchase/BuyJeep/BuyGems"},
        {"at": 1.6, "press": "Canvas/Popups/NewCarPanel/Box/OkButton"},
        {"at": 1.8, "press": ")" + cars +
                                      R"(/GarageButton"},
        {"at": 2.0, "press": ")" + garage +
                                      R"(/PaintChrome"},
        {"at": 2.1, "press": "Canvas/Panels/VehicleCustomization/Colours/PaintBlue"},
        {"at": 2.2, "press": ")" + garage +
                                      R"(/Decals/Stars"},
        {"at": 2.4, "press": ")" + garage +
                                      R"(/WheelsMonster"},
        {"at": 2.6, "press": ")" + garage +
                                      R"(/Buy"},
        {"at": 2.8, "press": "Canvas/Panels/VehicleCustomization/BackButton"},
        {"at": 3.0, "press": ")" + cars +
                                      R"(/DriverButton"},
        {"at": 3.2, "press": ")" + driver +
                                      R"(/Dressing/Tabs/TabHair"},
        {"at": 3.3, "press": ")" + driver +
                                      R"(/Dressing/HairPanel/Items/Hair2"},
        {"at": 3.4, "press": ")" + driver +
                                      R"(/Dressing/Tabs/TabFullBody"},
        {"at": 3.5, "press": ")" + driver +
                                      R"(/Dressing/FullBodyPanel/Items/FullBody2"},
        {"at": 3.8, "press": ")" + driver +
                                      R"(/BackButton"},
        {"at": 4.0, "press": ")" + cars +
                                      R"(/PlayButton"},
        {"at": 4.5, "press": "Canvas/Panels/ModSelection/ModContinueButton"},
        {"at": 5.5, "press": "Canvas/Panels/LevelSelection/ContinueButton"},
        {"at": 15, "expect": "LevelManager/Level1/Track1"}])");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["scene"], "Desert");
    // 20 gems less 15 and 2 leave 3, so the chrome finish, the blue, the wheels and the driver's
    // outfit must have taken no gems.
    EXPECT_EQ(run.report["prefs"]["Gems"], 3) << "15 for the Jeep, 2 for the decal";
    // The number is the one on the pressed icon, Car5, and the report's name below ties it to the
    // Jeep.
    EXPECT_EQ(run.report["prefs"]["SelectedCar"], 5);
    const auto& car = run.report["car"];
    EXPECT_EQ(car["name"], "Jeep");
    EXPECT_EQ(car["paint"]["finish"], "Chrome");
    EXPECT_EQ(car["paint"]["color"], "1A4CE6FF");
    EXPECT_EQ(car["decal"]["index"], 1);
    // One press on the monster wheels must change both axles, so front and rear are checked
    // separately.
    EXPECT_EQ(car["wheels"]["front"]["tyre"], "Monster");
    EXPECT_EQ(car["wheels"]["rear"]["tyre"], "Monster");
    EXPECT_EQ(run.report["driver"]["hair"], "driver/hair_spiky");
    // An empty list ends the test here, because the next check reads the first item.
    ASSERT_FALSE(run.report["driver"]["items"].empty());
    EXPECT_EQ(run.report["driver"]["items"][0]["item"], "RaceSuit");

    // The profile keeps the Jeep's record: a menu started again shows it as it was bought.
    ScriptedRun again = RunScripted(dir, "menu", "--scene MainMenu --seconds 1 --set IsTutorial=0");
    // This launch sets no gems and presses nothing, so the Jeep, its finish and its tyres can come
    // only from what the first run saved.
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.report["car"]["name"], "Jeep");
    EXPECT_EQ(again.report["car"]["paint"]["finish"], "Chrome");
    EXPECT_EQ(again.report["car"]["wheels"]["front"]["tyre"], "Monster");
}

}  // namespace
}  // namespace tricircuit::testing
