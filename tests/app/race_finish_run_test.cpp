// Whole races through the real executable: from the grid to the result panel, with the reward, the
// unlocks, the analytics file and the report's race section; and races in a row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/game_run.hpp"

namespace tricircuit::testing {
namespace {

bool HasEvent(const GameRun& run, const std::string& name) {
    for (const auto& e : run.analytics)
        if (e.is_object() && e.value("event", "") == name && e.contains("time")) return true;
    return false;
}

struct TrackCase {
    const char* scene;
    int env;
    int track;
    int laps;
    int level;        // the track's level (static level number)
    int trackUnlock;  // "Env<e>TrackUnlock" after a first finish; -1: not written (the world's last track)
};

std::string CaseName(const ::testing::TestParamInfo<TrackCase>& info) {
    return std::string(info.param.scene) + "Track" + std::to_string(info.param.track) + "Laps" +
           std::to_string(info.param.laps);
}

class FinishedRace : public ::testing::TestWithParam<TrackCase> {};

// On a fresh data directory: the race finishes, the player's place pays its reward on top of the 500
// starting coins, and the finish records the level, track and race count it unlocked.
TEST_P(FinishedRace, PaysThePlaceAndRecordsTheUnlocks) {
    const TrackCase c = GetParam();
    const std::string e = std::to_string(c.env), n = std::to_string(c.track);
    GameRun run =
        RunGame(std::string("--scene ") + c.scene + " --set IsTutorial=0 --set SelectedEnv=" + e + " --set TrackLevel" +
                    e + "=" + n + " --set Laps=" + std::to_string(c.laps) + " --autopilot --until-finish --seconds 900",
                CaseName({c, 0}));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["log"]["error"], 0) << run.report["log"].dump(1);
    const auto& race = run.report["race"];
    ASSERT_TRUE(race["finished"].get<bool>()) << race.dump();
    EXPECT_EQ(race["laps"], c.laps);
    EXPECT_EQ(race["lap_times"].size(), static_cast<std::size_t>(c.laps));
    const int place = race["place"];
    const std::vector<int> rewards = {0, 300, 200, 100, 50, 50};
    ASSERT_GE(place, 1);
    ASSERT_LE(place, 5);
    EXPECT_EQ(race["reward"], rewards[place]);
    const std::vector<std::string> texts = {"", "1st!", "2nd!", "3rd!", "4th", "5th"};
    EXPECT_EQ(race["finished_text"], texts[place]);

    int playerPlace = 0;
    for (const auto& kart : run.report["karts"])
        if (kart["player"].get<bool>()) playerPlace = kart["place"];
    EXPECT_EQ(playerPlace, place);

    const auto& prefs = run.report["prefs"];
    EXPECT_EQ(prefs["Coins"], 500 + rewards[place]);
    EXPECT_EQ(prefs["EnvLevels" + e], 2) << "a first finish opens the environment's second level";
    EXPECT_EQ(prefs["LevelUnlock" + e + std::to_string(c.level) + "1"], 1);
    EXPECT_EQ(prefs["LevelCounter"], 1);
    if (c.trackUnlock < 0) EXPECT_FALSE(prefs.contains("Env" + e + "TrackUnlock"));
    else EXPECT_EQ(prefs["Env" + e + "TrackUnlock"], c.trackUnlock);
    const auto& keys = race["keys_written"];
    EXPECT_EQ(keys["Coins"], prefs["Coins"]);
    EXPECT_EQ(keys["LevelCounter"], 1);

    EXPECT_TRUE(HasEvent(run, "ModeNo_" + e + "_Level_" + n + "_Started")) << run.analytics.size();
    EXPECT_TRUE(HasEvent(run, "ModeNo_" + e + "_Level_" + n + "_Completed"));
}

// A few tracks here; tools/race_checks.sh runs every Desert track for one and three laps.
INSTANTIATE_TEST_SUITE_P(Tracks, FinishedRace,
                         ::testing::Values(TrackCase{"Desert", 1, 0, 1, 1, 1}, TrackCase{"Desert", 1, 3, 3, 2, 4},
                                           TrackCase{"Desert", 1, 5, 1, 3, -1}, TrackCase{"Jungle", 2, 2, 1, 2, 3},
                                           TrackCase{"Chess", 3, 4, 1, 3, 5}),
                         CaseName);

// Finishing behind some rivals, the result panel shows the place the standings gave and the reward paid
// for, not the coarser checkpoint count beside it.
TEST(RaceRunTest, TheResultPanelShowsThePlaceThatWasPaid) {
    for (const char* track : {"2", "3"}) {
        GameRun run = RunGame(std::string("--scene Desert --set IsTutorial=0 --set SelectedEnv=1 --set TrackLevel1=") +
                                  track + " --set Laps=1 --seed 1 --autopilot --until-finish --seconds 900",
                              std::string("ResultPlace") + track);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto& race = run.report["race"];
        EXPECT_EQ(race["result_place"], std::to_string(race["place"].get<int>())) << "track " << track;
    }
}

TEST(RaceRunTest, ARaceNotFinishedWithinTheCapFailsClearly) {
    GameRun run = RunGame(
        "--scene Desert --set IsTutorial=0 --set SelectedEnv=1 --set Laps=3 --autopilot "
        "--until-finish --seconds 20",
        "unfinished");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("did not finish within"), std::string::npos) << run.output;
    EXPECT_FALSE(run.report["race"]["finished"].get<bool>());
}

// Races in a row: next on each result panel, replay on the world's last track.
TEST(RaceRunTest, RacesInARowPressNextOnEachResultPanel) {
    GameRun run = RunGame(
        "--scene Desert --set IsTutorial=0 --set SelectedEnv=1 --set TrackLevel1=4 --autopilot "
        "--races 3 --seconds 900",
        "races");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["log"]["error"], 0) << run.report["log"].dump(1);
    ASSERT_EQ(run.report["races"].size(), 3u);
    for (const auto& r : run.report["races"]) EXPECT_GE(r["place"].get<int>(), 1);
    const auto& prefs = run.report["prefs"];
    EXPECT_EQ(prefs["TrackLevel1"], 5) << "next from track 4, then replays of the last track";
    EXPECT_EQ(prefs["LevelCounter"], 3);
    int coins = 500;
    for (const auto& r : run.report["races"]) coins += r["reward"].get<int>();
    EXPECT_EQ(prefs["Coins"], coins);
}

}  // namespace
}  // namespace tricircuit::testing
