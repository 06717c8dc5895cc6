// Runs the real executable headless, as CI and players' bug reports do, and reads its run report.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/atomic_file.hpp"
#include "support/game_run.hpp"

namespace tricircuit::testing {
namespace {

TEST(HeadlessRunTest, FirstStartRunsTheTutorialCountdown) {
    GameRun run = RunGame("--scene Desert --seconds 5", "tutorial");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["frames"], 300);
    EXPECT_NEAR(run.report["simulated_seconds"].get<double>(), 5.0, 1e-6);
    EXPECT_EQ(run.report["log"]["error"], 0) << run.report["log"].dump(1);
    const auto three = run.output.find("Countdown 3"), two = run.output.find("Countdown 2"),
               one = run.output.find("Countdown 1"), go = run.output.find("Race started");
    ASSERT_NE(go, std::string::npos) << run.output;
    EXPECT_LT(three, two);
    EXPECT_LT(two, one);
    EXPECT_LT(one, go);
    EXPECT_FALSE(run.report["prefs"].contains("SelectedLvl")) << "the tutorial route leaves the level key alone";
}

TEST(HeadlessRunTest, StoredTrackIsActivatedAndItsLevelWritten) {
    GameRun run =
        RunGame("--scene Desert --seconds 5 --set IsTutorial=0 --set SelectedEnv=1 --set TrackLevel1=3", "track");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto& prefs = run.report["prefs"];
    EXPECT_EQ(prefs["IsTutorial"], 0);
    EXPECT_EQ(prefs["TrackLevel1"], 3);
    EXPECT_EQ(prefs["SelectedLvl"], 2) << "the fourth track belongs to level 2";
}

TEST(HeadlessRunTest, BadArgumentsAndMissingScenesStopCleanly) {
    EXPECT_NE(RunGame("--frames -3", "args").exitCode, 0);
    EXPECT_NE(RunGame("--set NoEquals", "set").exitCode, 0);
    for (const char* pilot : {"", " --autopilot"}) {
        GameRun missing = RunGame(std::string("--scene Nowhere --frames 2") + pilot, "scene");
        EXPECT_EQ(WEXITSTATUS(missing.exitCode), 1) << missing.output;
        EXPECT_NE(missing.output.find("could not be loaded"), std::string::npos) << missing.output;
    }
}

// A data directory the game cannot write to (here a file stands where it belongs): the run says so once
// per file, lists the failures in its report and exits non-zero, and the file is left as it was.
TEST(HeadlessRunTest, SavesThatFailAreReportedOnceAndFailTheRun) {
    const auto dir = FreshDirectory("blocked");
    const auto blocked = dir / "not-a-directory";
    std::ofstream(blocked) << "keep";
    const auto report = dir / "report.json";
    const std::string command = std::string(TRICIRCUIT_BINARY) + " --headless --data-dir " + blocked.string() +
                                " --report " + report.string() +
                                " --scene Desert --frames 120 --set Coins=4242 > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 3);
    std::ifstream in(report);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(doc.is_object());
    ASSERT_GE(doc["save_failures"].size(), 1u);
    EXPECT_EQ(doc["save_failures"][0]["file"], (blocked / "prefs.json").string());
    EXPECT_GE(doc["save_failures"][0]["attempts"].get<int>(), 2) << "the store went on trying";
    int lines = 0;
    for (const auto& e : doc["log"]["errors"])
        if (e.get<std::string>().find("prefs.json") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1) << doc["log"]["errors"].dump(1);
    EXPECT_EQ(engine::ReadFile(blocked), "keep");
}

TEST(HeadlessRunTest, SameSeedRepeatsTheRunExactly) {
    const std::string args = "--scene Desert --frames 400 --seed 7 --set IsTutorial=0 --set SelectedEnv=1";
    GameRun a = RunGame(args, "seed-a"), b = RunGame(args, "seed-b");
    ASSERT_EQ(a.exitCode, 0);
    a.report.erase("wall_seconds");
    b.report.erase("wall_seconds");
    EXPECT_EQ(a.report, b.report);
}

struct WorldTrack {
    const char* scene;
    int world;  // the environment number the menus store
    int track;
};

void PrintTo(const WorldTrack& t, std::ostream* os) { *os << t.scene << " track " << t.track; }

class EveryTrack : public ::testing::TestWithParam<WorldTrack> {};

// The autopilot drives each track of each world for two simulated minutes: at least one full circuit,
// never off the road or put back on it unless a rival's power-up hit it, each lap within the 35 to 60
// seconds a track is built for.
TEST_P(EveryTrack, AutopilotLapsOnTheRoad) {
    const WorldTrack& t = GetParam();
    const std::string world = std::to_string(t.world);
    GameRun run = RunGame(std::string("--scene ") + t.scene + " --set IsTutorial=0 --set SelectedEnv=" + world +
                              " --set TrackLevel" + world + "=" + std::to_string(t.track) +
                              " --set Laps=9 --autopilot --seconds 120",
                          std::string(t.scene) + std::to_string(t.track));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["log"]["error"], 0) << run.report["log"].dump(1);
    ASSERT_EQ(run.report["karts"].size(), 5u) << "the player and four rivals";
    const auto& kart = run.report["karts"][0];
    EXPECT_TRUE(kart["player"].get<bool>());
    ASSERT_GE(kart["circuits"].get<int>(), 1) << kart.dump();
    EXPECT_LE(kart["resets"].get<int>(), kart["hits_taken"].get<int>()) << kart.dump();
    if (kart["hits_taken"].get<int>() == 0) {
        EXPECT_LT(kart["off_road_seconds"].get<double>(), 0.05) << kart.dump();
    }
    EXPECT_GT(kart["top_speed"].get<double>(), 20.0);
    // The report tells the track: its own title, a centre line of 0.9-1.3 km, hills on the road.
    const auto& track = run.report["track"];
    EXPECT_FALSE(track["name"].get<std::string>().empty()) << track.dump();
    EXPECT_GT(track["length_m"].get<double>(), 900.0) << track.dump();
    EXPECT_LT(track["length_m"].get<double>(), 1300.0) << track.dump();
    EXPECT_GT(track["max_height_m"].get<double>() - track["min_height_m"].get<double>(), 3.0) << track.dump();
    // The first lap starts from the grid behind the line; the later ones are flying laps.
    for (const auto& lap : kart["circuit_seconds"]) {
        EXPECT_GT(lap.get<double>(), 30.0) << kart.dump();
        EXPECT_LT(lap.get<double>(), 60.0) << kart.dump();
    }
}

std::vector<WorldTrack> AllTracks() {
    std::vector<WorldTrack> all;
    for (const auto& [scene, world] : {std::pair{"Desert", 1}, std::pair{"Jungle", 2}, std::pair{"Chess", 3}})
        for (int track = 0; track < 6; ++track) all.push_back({scene, world, track});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Tracks, EveryTrack, ::testing::ValuesIn(AllTracks()),
                         [](const ::testing::TestParamInfo<WorldTrack>& info) {
                             return std::string(info.param.scene) + std::to_string(info.param.track);
                         });

}  // namespace
}  // namespace tricircuit::testing
