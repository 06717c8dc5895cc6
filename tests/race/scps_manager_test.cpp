#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/text.hpp"
#include "race/finish_line.hpp"
#include "race/race_fixture.hpp"
#include "vehicles/arcade_vehicle_controller.hpp"

namespace tricircuit::testing {
namespace {

class StandingsTest : public RaceFixture {
protected:
    // The race screen's readouts, wired before the first frame as a race scene wires them: the lap rows,
    // the distance and what the set-up check and the direction arrow need.
    void WireHud() {
        SCPSManager& s = Standings();
        const auto text = [this](const char* name) {
            return Engine().CreateObject(name)->AddComponent<engine::Text>();
        };
        s.EnemyPositionText = Engine().CreateObject("PositionList");
        s.map.CarArrow = Engine().CreateObject("MiniMapArrow");
        s.finishedPanel.Finished_Panel = Engine().CreateObject("FinishedPanel");
        s.ArrowGb = Engine().CreateObject("DirectionArrow");
        s.mainCamera = Engine().CreateObject("MainCamera");
        s.NumberOfPlayers = text("NumberOfPlayers");
        s.DistanceText = text("DistanceText");
        s.LastLapTime = text("LastLapTime");
        s.CurrentLapTime = text("CurrentLapTime");
    }
};

TEST_F(StandingsTest, FirstRunningFrameMovesEveryKartOnToWaypointOne) {
    LoadRace();
    Frames(1);
    for (const Car& c : Standings().Cars) EXPECT_EQ(c.CurrentPosition, 1) << c.Name;
    EXPECT_EQ(Standings().Cars.size(), 3u);
    EXPECT_EQ(Standings().MaxLaps, 1) << "one lap when \"Laps\" is missing";
}

// Karts with equal progress keep the order the sort leaves them in: of two equal ones, the later entry
// of the designer's list ends up ahead.
TEST_F(StandingsTest, EqualProgressIsOrderedByTheSelectionSortRule) {
    LoadRace();
    Put("PlayerCar", -50);
    Put("RivalA", 20);
    Put("RivalB", 20);
    Frames(3);
    EXPECT_EQ(Standings().PlaceOf(Object("RivalB")), 1);
    EXPECT_EQ(Standings().PlaceOf(Object("RivalA")), 2);
    EXPECT_EQ(Standings().GetPlayerPosition(), 3);
}

// The place list and the lap row follow the order and the lap: a list written once is made again when
// the order changes, and when something else wrote over it.
TEST_F(StandingsTest, PlaceListFollowsTheOrderAndIsRestoredWhenOverwritten) {
    LoadRace();
    SCPSManager& s = Standings();
    s.PlayerPositionList = Engine().CreateObject("List")->AddComponent<engine::Text>();
    s.LapTracker = Engine().CreateObject("Lap")->AddComponent<engine::Text>();
    Put("PlayerCar", -50);
    Put("RivalA", 20);
    Put("RivalB", 10);
    Frames(3);
    EXPECT_EQ(s.PlayerPositionList->text, "1. Blaze\n2. Viper\n3. You\n");
    EXPECT_EQ(s.LapTracker->text, "Lap: 1/1");
    s.PlayerPositionList->text = "stale";
    s.LapTracker->text = "stale";
    Frames(1);
    EXPECT_EQ(s.PlayerPositionList->text, "1. Blaze\n2. Viper\n3. You\n");
    EXPECT_EQ(s.LapTracker->text, "Lap: 1/1");
    Put("RivalB", 30);
    Frames(1);
    EXPECT_EQ(s.PlayerPositionList->text, "1. Viper\n2. Blaze\n3. You\n");
}

// Reaching the lap line with "Laps" missing finishes the race at once: first place on a fresh profile
// writes 800 coins, and two seconds later the unlock step runs and the level counts as completed.
TEST_F(StandingsTest, OneLapFinishPaysTheFirstPlaceOnAFreshProfile) {
    LoadRace();
    Put("RivalA", -100);
    Put("RivalB", -120);
    for (float z : {10.0f, 100.0f, 200.0f, 300.0f}) {
        Put("PlayerCar", z);
        Frames(2);
    }
    ASSERT_TRUE(Standings().finished());
    EXPECT_TRUE(Race().isGameFinish);
    EXPECT_EQ(Standings().finishText, "1st!");
    EXPECT_EQ(Engine().prefs.GetInt("Coins"), 800);
    EXPECT_FALSE(Engine().prefs.HasKey("EnvLevels1")) << "the unlock waits two seconds";
    Seconds(2.1);
    EXPECT_EQ(Engine().prefs.GetInt("EnvLevels1"), 2);
    EXPECT_EQ(Engine().prefs.GetInt("LevelUnlock111"), 1);
    EXPECT_EQ(Standings().playerLapTimes().size(), 1u);
}

// The finish line lies across the lap line: the player's kart passes it from the grid and at the end of
// every lap, and only the last lap's crossing finishes the race; entering it again changes nothing.
TEST_F(StandingsTest, FinishLineFinishesOnTheLastLapOnlyAndOnce) {
    Engine().prefs.SetInt("Laps", 2);
    LoadRace();
    engine::GameObject* player = Object("PlayerCar");
    player->AddComponent<ArcadeVehicleController>();
    engine::Collider* body = player->AddComponent<engine::BoxCollider>();
    FinishLine* line = Engine().CreateObject("FinishLine")->AddComponent<FinishLine>();
    Put("RivalA", -100);
    Put("RivalB", -120);
    Frames(1);
    line->OnTriggerEnter(body);
    EXPECT_FALSE(Standings().finished()) << "crossing it from the grid";
    for (float z : {100.0f, 200.0f}) {
        Put("PlayerCar", z);
        Frames(2);
    }
    line->OnTriggerEnter(body);
    EXPECT_FALSE(Standings().finished()) << "on the first lap's last stretch";
    for (float z : {300.0f, 10.0f, 100.0f, 200.0f}) {
        Put("PlayerCar", z);
        Frames(2);
    }
    ASSERT_EQ(Standings().LapsCompleted(player), 1);
    ASSERT_FALSE(Standings().finished());
    line->OnTriggerEnter(body);
    ASSERT_TRUE(Standings().finished()) << "on the last lap's last stretch";
    EXPECT_EQ(Standings().finishText, "1st!");
    const int coins = Engine().prefs.GetInt("Coins");
    const std::size_t writes = Standings().keysWritten.size();
    line->OnTriggerEnter(body);
    Standings().FinishedRace();
    EXPECT_EQ(Engine().prefs.GetInt("Coins"), coins);
    EXPECT_EQ(Standings().keysWritten.size(), writes);
}

// The distance to the next waypoint is a whole number of yards, 0 inside the waypoint's radius: a kart
// waiting for the lap line there never reads a negative or an empty distance.
TEST_F(StandingsTest, DistanceIsWholeYardsNeverNegativeOrEmpty) {
    LoadRace();
    WireHud();
    Standings().UsesFinishLapCollider = true;  // the last waypoint waits for the line: the kart stays on it
    Frames(1);
    Put("PlayerCar", 195);
    Frames(2);
    ASSERT_EQ(Standings().Cars.back().CurrentPosition, 2);
    const struct {
        float z;
        const char* text;
    } cases[] = {{200, "Distance: 85yds"},   {280, "Distance: 5yds"}, {284.6f, "Distance: 0yds"},
                 {285.4f, "Distance: 0yds"}, {286, "Distance: 0yds"}, {300, "Distance: 0yds"}};
    for (const auto& c : cases) {
        Put("PlayerCar", c.z);
        Frames(1);
        EXPECT_EQ(Standings().DistanceText->text, c.text) << "at z " << c.z;
    }
}

// The lap clock starts at the start signal, not during the countdown. The running lap and the last lap
// read apart; once the race is over the running lap's row shows the whole race, so the finish never
// shows one time twice.
TEST_F(StandingsTest, LapRowsReadApartAndTheFinishShowsTheRaceTime) {
    Engine().prefs.SetInt("Laps", 2);
    LoadRace();
    WireHud();
    Put("RivalA", -100);
    Put("RivalB", -120);
    const SCPSManager& s = Standings();
    Seconds(2.0);
    EXPECT_EQ(s.CurrentLapTime->text, "Lap Time: --:--:--") << "the countdown is no part of the lap";
    Seconds(1.5);  // the start signal
    const auto drive = [this](std::initializer_list<float> zs) {
        for (float z : zs) {
            Put("PlayerCar", z);
            Frames(30);
        }
    };
    drive({10, 100, 200, 300});
    ASSERT_EQ(s.playerLapTimes().size(), 1u);
    EXPECT_EQ(s.LastLapTime->text, SCPSManager::LastLapText(s.playerLapTimes()[0]));
    EXPECT_NEAR(s.playerLapTimes()[0], 2.0f, 0.05f) << "120 frames from the start signal";
    EXPECT_EQ(s.CurrentLapTime->text.rfind("Lap time: ", 0), 0u) << s.CurrentLapTime->text;
    drive({10, 100, 200, 300});
    ASSERT_TRUE(s.finished());
    ASSERT_EQ(s.playerLapTimes().size(), 2u);
    EXPECT_EQ(s.LastLapTime->text, SCPSManager::LastLapText(s.playerLapTimes()[1]));
    EXPECT_EQ(s.CurrentLapTime->text.rfind("Race time: ", 0), 0u) << s.CurrentLapTime->text;
    EXPECT_EQ(s.CurrentLapTime->text, SCPSManager::RaceTimeText(s.playerLapTimes()[0] + s.playerLapTimes()[1]))
        << "the laps add up to the race";
}

// A one-lap race's finish shows its time once: the race time, no last lap beside it.
TEST_F(StandingsTest, AOneLapFinishShowsTheRaceTimeOnce) {
    LoadRace();
    WireHud();
    Put("RivalA", -100);
    Put("RivalB", -120);
    Seconds(3.5);
    for (float z : {10.0f, 100.0f, 200.0f, 300.0f}) {
        Put("PlayerCar", z);
        Frames(30);
    }
    ASSERT_TRUE(Standings().finished());
    EXPECT_EQ(Standings().CurrentLapTime->text, SCPSManager::RaceTimeText(Standings().playerLapTimes()[0]));
    EXPECT_EQ(Standings().LastLapTime->text, "");
}

TEST(StandingsTexts, PlacesHaveTheirTextsAndRewards) {
    const struct {
        int place;
        const char* text;
        int coins;
    } cases[] = {{1, "1st!", 300}, {2, "2nd!", 200}, {3, "3rd!", 100},
                 {4, "4th", 50},   {11, "11th", 50}, {22, "22th", 50}};
    for (const auto& c : cases) {
        EXPECT_EQ(SCPSManager::PlaceText(c.place), c.text);
        EXPECT_EQ(SCPSManager::PlaceReward(c.place), c.coins);
    }
    EXPECT_EQ(SCPSManager::LapTimeText(75.5f), "Lap time: 01:15:50");
    EXPECT_EQ(SCPSManager::LastLapText(75.5f), "Last lap: 01:15:50");
    EXPECT_EQ(SCPSManager::RaceTimeText(135.25f), "Race time: 02:15:25");
    // Two digits at least: zeros pad, long races run past 99 minutes.
    EXPECT_EQ(SCPSManager::LapTimeText(0.0f), "Lap time: 00:00:00");
    EXPECT_EQ(SCPSManager::LapTimeText(9.05f), "Lap time: 00:09:05");
    EXPECT_EQ(SCPSManager::ClockText(6001.5f), "100:01:50");
}

struct UnlockCase {
    int environment;
    const char* lockWritten;  // the next environment's lock key, or nullptr
};

class EnvironmentUnlock : public RaceFixture, public ::testing::WithParamInterface<UnlockCase> {};

// A finish on the third level with three levels already open caps the count at 3 and opens the next
// environment: Desert opens Jungle, Jungle opens Chess, Chess opens nothing.
TEST_P(EnvironmentUnlock, AtTheThirdLevel) {
    const UnlockCase c = GetParam();
    const std::string e = std::to_string(c.environment);
    Engine().prefs.SetInt("EnvLevels" + e, 3);
    LoadRace(c.environment, 3);
    Standings().FinishedRace();
    Seconds(2.1);
    EXPECT_EQ(Engine().prefs.GetInt("EnvLevels" + e), 3);
    for (const char* lock : {"EnvLock2", "EnvLock3"}) {
        const bool expected = c.lockWritten && std::string(lock) == c.lockWritten;
        EXPECT_EQ(Engine().prefs.HasKey(lock), expected) << lock;
    }
}

INSTANTIATE_TEST_SUITE_P(Environments, EnvironmentUnlock,
                         ::testing::Values(UnlockCase{1, "EnvLock2"}, UnlockCase{2, "EnvLock3"},
                                           UnlockCase{3, nullptr}),
                         [](const auto& info) { return "Env" + std::to_string(info.param.environment); });

}  // namespace
}  // namespace tricircuit::testing
