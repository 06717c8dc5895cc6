// Whole front-end flows through the real executable from a fresh profile: consent, the tutorial route,
// the menu and back.
#include <gtest/gtest.h>

#include "support/engine_fixture.hpp"
#include "support/game_run.hpp"

namespace tricircuit::testing {
namespace {

TEST(FrontEndFlowTest, FreshStartWaitsForConsentThenTheTutorialThenTheMenu) {
    const auto dir = FreshDirectory("consent");
    ScriptedRun idle =
        RunScripted(dir / "idle", "idle", "--seconds 20", R"([{"at": 19, "expect": "Canvas/PrivacyPanel"}])");
    ASSERT_EQ(idle.exitCode, 0) << idle.output;
    EXPECT_EQ(idle.report["scene"], "Splash");
    EXPECT_EQ(idle.report["scenes"], nlohmann::json::array({"Splash"})) << "nothing loads before consent";
    EXPECT_FALSE(idle.report["prefs"].contains("TermsShown"));

    ScriptedRun first = RunScripted(dir, "first", "--seconds 21", R"([
        {"at": 1, "press": "Canvas/PrivacyPanel/AcceptButton"},
        {"at": 2, "expect": "Canvas/LoadingSplash"}])");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.report["scenes"], nlohmann::json::array({"Splash", "Tutorial"}));
    EXPECT_EQ(first.report["prefs"]["TermsShown"], 1);
    EXPECT_EQ(first.report["prefs"]["SelectedCar"], 2);

    // The tutorial was left unfinished: the next launch offers it again, without the consent panel.
    ScriptedRun again = RunScripted(dir, "again", "--seconds 19", R"([{"at": 1, "expect": "Canvas/LoadingSplash"}])");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.report["scene"], "Tutorial");

    ScriptedRun done = RunScripted(dir, "done", "--seconds 19 --set IsTutorial=0");
    ASSERT_EQ(done.exitCode, 0) << done.output;
    EXPECT_EQ(done.report["scenes"], nlohmann::json::array({"Splash", "MainMenu"}));
}

TEST(FrontEndFlowTest, TutorialPlayedThroughItsPromptsPaysTheFinishAndEndsInTheMenu) {
    ScriptedRun run =
        RunScripted(FreshDirectory("tutorial"), "tutorial", "--scene Tutorial --autopilot --seconds 71", R"([
        {"at": 4, "press": "Canvas/Tutorial/ThrottlePrompt/GotItButton"},
        {"at": 8, "press": "Canvas/Tutorial/SteerPrompt/GotItButton"},
        {"at": 12, "press": "Canvas/Tutorial/PowerUpPrompt/GotItButton"},
        {"at": 16, "press": "Canvas/Tutorial/PausePrompt/GotItButton"},
        {"at": 20, "press": "Canvas/Tutorial/FinishPrompt/GotItButton"},
        {"at": 31, "expect": "Canvas/Tutorial/EndTutorialPanel"},
        {"at": 32, "press": "Canvas/Tutorial/EndTutorialPanel/Slide/RaceOnButton"},
        {"at": 60, "expect": "Canvas/ResultPanel"},
        {"at": 61, "press": "Canvas/ResultPanel/Box/HomeButton"},
        {"at": 70, "expect": "Canvas/Panels/CarSelection"}])");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["prefs"]["IsTutorial"], 0);
    EXPECT_GT(run.report["prefs"]["Coins"].get<int>(), 500) << "the finish reward is paid";
    EXPECT_NE(run.output.find("Race finished"), std::string::npos) << run.output;
    EXPECT_EQ(run.report["scenes"], nlohmann::json::array({"Tutorial", "MainMenu"}));
}

TEST(FrontEndFlowTest, SkippedTutorialCountsAsDone) {
    ScriptedRun run = RunScripted(FreshDirectory("skip"), "skip", "--scene Tutorial --seconds 6", R"([
        {"at": 4, "press": "Canvas/Tutorial/ThrottlePrompt/SkipButton"},
        {"at": 4.5, "press": "Canvas/Tutorial/TutorialSkipPanel/Box/YesButton"}])");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["prefs"]["IsTutorial"], 0);
}

TEST(FrontEndFlowTest, MenuPicksAWorldALevelATrackAndLapsAndStartsThatRace) {
    ScriptedRun run = RunScripted(FreshDirectory("menu"), "menu",
                                  "--scene MainMenu --seconds 12 --clock 2026-12-24T10:00:00 --set IsTutorial=0 "
                                  "--set EnvLevels1=2 --set Env1TrackUnlock=3",
                                  R"([
        {"at": 1, "press": "Canvas/Popups/DailyRewardPanel/Box/ClaimButton"},
        {"at": 1.5, "press": "Canvas/Panels/CarSelection/PlayButton"},
        {"at": 2, "press": "Canvas/Panels/ModSelection/ModContinueButton"},
        {"at": 3, "press": "Canvas/Panels/LevelSelection/Tabs/Level2"},
        {"at": 4, "press": "Canvas/Panels/LevelSelection/NextButton"},
        {"at": 5, "press": "Canvas/Panels/LevelSelection/Laps/Laps2"},
        {"at": 5.5, "press": "Canvas/Panels/LevelSelection/ContinueButton"},
        {"at": 11.5, "expect": "LevelManager/Level2/Track2"}])");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto& prefs = run.report["prefs"];
    EXPECT_EQ(run.report["scenes"], nlohmann::json::array({"MainMenu", "Desert"}));
    EXPECT_EQ(prefs["SelectedEnv"], 1);
    EXPECT_EQ(prefs["TrackLevel1"], 3) << "level 2's second track";
    EXPECT_EQ(prefs["Laps"], 2);
    EXPECT_EQ(prefs["Coins"], 600) << "the daily reward";
    EXPECT_EQ(prefs["LastDateTime"], "2026-12-24 10:00:01");
}

TEST(FrontEndFlowTest, AScriptStepThatFailsFailsTheRun) {
    ScriptedRun run =
        RunScripted(FreshDirectory("fail"), "fail", "--seconds 1", R"([{"at": 0.5, "expect": "Canvas/Nowhere"}])");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("Script: expected 'Canvas/Nowhere' to be active"), std::string::npos) << run.output;
    ScriptedRun bad = RunScripted(FreshDirectory("bad"), "bad", "--seconds 1", R"([{"at": 1, "press": 3}])");
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.output.find("step 1"), std::string::npos) << bad.output;
}

}  // namespace
}  // namespace tricircuit::testing
