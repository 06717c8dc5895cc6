// Whole front-end flows through the real executable from a fresh profile: consent, the tutorial route,
// the menu and back.
#include <gtest/gtest.h>

#include "support/engine_fixture.hpp"
#include "support/game_run.hpp"

namespace tricircuit::testing {
namespace {

// Four launches: the idle one has a profile of its own, while the other three share a directory,
// so what one of them saves is there for the next.
TEST(FrontEndFlowTest, FreshStartWaitsForConsentThenTheTutorialThenTheMenu) {
    const auto dir = FreshDirectory("consent");
    // Nobody presses anything here, and the panel must still be up at 19 of the 20 seconds.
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
    // The report lists the scenes in the order they were loaded, so this also shows that the
    // splash came first.
    EXPECT_EQ(first.report["scenes"], nlohmann::json::array({"Splash", "Tutorial"}));
    EXPECT_EQ(first.report["prefs"]["TermsShown"], 1);
    EXPECT_EQ(first.report["prefs"]["SelectedCar"], 2);

    // The tutorial was left unfinished: the next launch offers it again, without the consent panel.
    ScriptedRun again = RunScripted(dir, "again", "--seconds 19", R"([{"at": 1, "expect": "Canvas/LoadingSplash"}])");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.report["scene"], "Tutorial");

    // Setting IsTutorial to 0 stands in for a finished tutorial. The consent needs no press
    // because the first launch left TermsShown in this directory.
    ScriptedRun done = RunScripted(dir, "done", "--seconds 19 --set IsTutorial=0");
    ASSERT_EQ(done.exitCode, 0) << done.output;
    EXPECT_EQ(done.report["scenes"], nlohmann::json::array({"Splash", "MainMenu"}));
}

TEST(FrontEndFlowTest, TutorialPlayedThroughItsPromptsPaysTheFinishAndEndsInTheMenu) {
    // The autopilot does the driving while the script answers the prompts at fixed seconds, so a
    // change to the prompts' timing or the kart's pace can break steps that come later. The result
    // panel must be up at 50, and the press at 51 leaves nine seconds for the menu to appear
    // before the look at 60.
    ScriptedRun run =
        RunScripted(FreshDirectory("tutorial"), "tutorial", "--scene Tutorial --autopilot --seconds 61", R"([
        {"at": 4, "press": "Canvas/Tutorial/ThrottlePrompt/GotItButton"},
        {"at": 8, "press": "Canvas/Tutorial/SteerPrompt/GotItButton"},
        {"at": 12, "press": "Canvas/Tutorial/PowerUpPrompt/GotItButton"},
        {"at": 15, "expect": "Canvas/Tutorial/PowerUpLesson"},
        {"at": 15, "expect": "Canvas/GameplayPanel/PowerSlot0"},
        {"at": 15, "expect": "Canvas/GameplayPanel/PauseButton"},
        {"at": 15, "press": "Canvas/Tutorial/PowerUpLesson/GotItButton"},
        {"at": 17, "press": "Canvas/Tutorial/PausePrompt/GotItButton"},
        {"at": 21, "press": "Canvas/Tutorial/FinishPrompt/GotItButton"},
        {"at": 32, "expect": "Canvas/Tutorial/EndTutorialPanel"},
        {"at": 33, "press": "Canvas/Tutorial/EndTutorialPanel/Slide/RaceOnButton"},
        {"at": 50, "expect": "Canvas/ResultPanel"},
        {"at": 51, "press": "Canvas/ResultPanel/Box/HomeButton"},
        {"at": 60, "expect": "Canvas/Panels/CarSelection"}])");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["prefs"]["IsTutorial"], 0);
    // A fresh profile holds 500 coins, as the run without any video below ends with, so a higher
    // number means that the race paid something.
    EXPECT_GT(run.report["prefs"]["Coins"].get<int>(), 500) << "the finish reward is paid";
    EXPECT_NE(run.output.find("Race finished"), std::string::npos) << run.output;
    EXPECT_EQ(run.report["scenes"], nlohmann::json::array({"Tutorial", "MainMenu"}));
    EXPECT_FALSE(run.report["prefs"].contains("TrackLevel0")) << "the tutorial advances no world's track";
}

TEST(FrontEndFlowTest, SkippedTutorialCountsAsDone) {
    // Skipping takes two presses, the prompt's own button and then the Yes of the panel that asks
    // again. No race is driven, yet IsTutorial must end up as 0.
    ScriptedRun run = RunScripted(FreshDirectory("skip"), "skip", "--scene Tutorial --seconds 6", R"([
        {"at": 4, "press": "Canvas/Tutorial/ThrottlePrompt/SkipButton"},
        {"at": 4.5, "press": "Canvas/Tutorial/TutorialSkipPanel/Box/YesButton"}])");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["prefs"]["IsTutorial"], 0);
}

// The whole way round: the menu's choices, the race the autopilot finishes, home from the result panel,
// and the menu again with the race's reward on its coin label.
TEST(FrontEndFlowTest, MenuToARaceAndHomeShowsTheRewardOnTheCoinLabel) {
    // The presses walk through the car, mod and level panels in turn, and the race must fit
    // between the lap label at 20 and the result panel at 123.5. The last step compares the coin
    // label with the stored Coins value instead of a fixed number, so it holds whatever the race
    // paid.
    ScriptedRun run = RunScripted(FreshDirectory("round"), "round",
                                  "--scene MainMenu --autopilot --seconds 132 --clock 2026-12-24T10:00:00 "
                                  "--set IsTutorial=0 --set EnvLevels1=2 --set Env1TrackUnlock=3",
                                  R"([
        {"at": 1, "press": "Canvas/Popups/DailyRewardPanel/Box/ClaimButton"},
        {"at": 1.2, "expect": "Canvas/TopBar/Coins/Value", "text": "600"},
        {"at": 1.5, "press": "Canvas/Panels/CarSelection/PlayButton"},
        {"at": 2, "press": "Canvas/Panels/ModSelection/ModContinueButton"},
        {"at": 3, "press": "Canvas/Panels/LevelSelection/Tabs/Level2"},
        {"at": 4, "press": "Canvas/Panels/LevelSelection/NextButton"},
        {"at": 5, "press": "Canvas/Panels/LevelSelection/Laps/Laps2"},
        {"at": 5.5, "press": "Canvas/Panels/LevelSelection/ContinueButton"},
        {"at": 12, "expect": "LevelManager/Level2/Track2"},
        {"at": 20, "expect": "Canvas/GameplayPanel/LapTracker", "text": "Lap: 1/2"},
        {"at": 123.5, "expect": "Canvas/ResultPanel"},
        {"at": 124, "press": "Canvas/ResultPanel/Box/HomeButton"},
        {"at": 131, "expect": "Canvas/Panels/CarSelection"},
        {"at": 131, "expect": "Canvas/TopBar/Coins/Value", "pref": "Coins"}])");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The menu appears twice because the way home loads it afresh, which is also when the label
    // has to pick up the new total.
    EXPECT_EQ(run.report["scenes"], nlohmann::json::array({"MainMenu", "Desert", "MainMenu"}));
    EXPECT_EQ(run.report["scene"], "MainMenu");
    const auto& prefs = run.report["prefs"];
    EXPECT_EQ(prefs["SelectedEnv"], 1);
    EXPECT_EQ(prefs["Laps"], 2);
    // The game's clock starts at 10:00:00 and runs with the simulated time, so the claim pressed
    // at second 1 is stored as 10:00:01.
    EXPECT_EQ(prefs["LastDateTime"], "2026-12-24 10:00:01");
    // 500 coins to start with and 100 from the daily claim make the 600 seen on the label at 1.2;
    // the race must add at least 50.
    EXPECT_GE(prefs["Coins"].get<int>(), 600 + 50) << "the daily reward and the race's reward";
    EXPECT_NE(run.output.find("Race finished"), std::string::npos) << run.output;
    // Tracks are counted from 0 across the levels: level 1 has 0 and 1, level 2 has 2 and 3. The
    // race was on 3, so the stored number moves to 4.
    EXPECT_EQ(prefs["TrackLevel1"], 4) << "level 2's second track was raced; home leads on to the next";
}

// An advert service whose loads all fail: the doubled daily reward says no video is available and pays
// nothing, and the plain claim still pays.
TEST(FrontEndFlowTest, ARewardedVideoThatFailsToLoadShowsTheNoVideoNotice) {
    // With a fill rate of 0 no load succeeds, and the half second of latency is long past when the
    // button is pressed at 3. The script then asks for a video a second time, through a reward
    // box.
    ScriptedRun run = RunScripted(FreshDirectory("nofill"), "nofill",
                                  "--scene MainMenu --seconds 6 --ad-fill-rate 0 --ad-load-latency 0.5 "
                                  "--clock 2026-12-24T10:00:00 --set IsTutorial=0",
                                  R"([
        {"at": 3, "press": "Canvas/Popups/DailyRewardPanel/Box/DoubleButton"},
        {"at": 3.5, "expect": "Canvas/Popups/AdNotAvailable"},
        {"at": 4, "press": "Canvas/Popups/AdNotAvailable/Box/OkButton"},
        {"at": 4.5, "press": "Canvas/Panels/CarSelection/RewardBoxes/RewardBox0"},
        {"at": 5, "press": "Canvas/Popups/GetCoinPanel/Box/WatchButton"}])");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Both the doubled daily reward and the reward box were asked for, so the untouched 500 covers
    // the two ways of being paid for a video.
    EXPECT_EQ(run.report["prefs"]["Coins"], 500) << "no video, no coins";
}

// Guards the other script tests: if a failed step still let the program exit with zero, their exit
// code checks would prove little.
TEST(FrontEndFlowTest, AScriptStepThatFailsFailsTheRun) {
    ScriptedRun run =
        RunScripted(FreshDirectory("fail"), "fail", "--seconds 1", R"([{"at": 0.5, "expect": "Canvas/Nowhere"}])");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("Script: expected 'Canvas/Nowhere' to be active"), std::string::npos) << run.output;
    // This step is malformed rather than unmet: press takes a path, not a number. The message
    // calls the list's single step "step 1", so steps are counted from one.
    ScriptedRun bad = RunScripted(FreshDirectory("bad"), "bad", "--seconds 1", R"([{"at": 1, "press": 3}])");
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.output.find("step 1"), std::string::npos) << bad.output;
}

}  // namespace
}  // namespace tricircuit::testing
