// The tutorial race's prompt chain on the real Tutorial scene, with the game's time scale as the
// player feels it.
#include "race/tutorial_manager.hpp"

#include <gtest/gtest.h>

#include "platform/ui/ui_press.hpp"
#include "race/level_manager.hpp"
#include "support/game_fixture.hpp"

namespace tricircuit::testing {
namespace {

const std::string kPrompts = "Canvas/Tutorial/";

class TutorialTest : public GameTest<> {
protected:
    void SetUp() override {
        GameTest<>::SetUp();
        ASSERT_TRUE(LoadAsset("Tutorial"));
    }
    // Relies on Find giving null for a prompt that is not up: the end panel is looked up the same
    // way before and after it shows.
    bool Shown(const std::string& prompt) { return Engine().Find(kPrompts + prompt) != nullptr; }
    // Runs until the game freezes on a prompt (or a limit of real seconds passes).
    double UntilFrozen(double limit = 10.0) {
        // Returns at once if the game is already frozen, so a prompt has to be dismissed before
        // waiting for the next. Reaching the limit is not a failure here; a test that needs the
        // freeze checks for the prompt itself.
        const double start = Time().unscaledTime;
        while (Time().timeScale > 0.0f && Time().unscaledTime - start < limit) Frames(1);
        return Time().unscaledTime - start;
    }
};

TEST_F(TutorialTest, FirstPromptFreezesTheGameAfterTheCountdown) {
    UntilFrozen();
    EXPECT_TRUE(Shown("ThrottlePrompt"));
    EXPECT_EQ(Time().timeScale, 0.0f);
    EXPECT_NEAR(Time().time, 3.3, 0.1) << "three seconds of countdown and 0.3 s more";
}

TEST_F(TutorialTest, ThreeSecondsOfGameTimeBetweenPrompts) {
    UntilFrozen();
    ASSERT_TRUE(engine::ui::PressButton(Engine(), kPrompts + "ThrottlePrompt/GotItButton"));
    const double gameTime = Time().time;
    EXPECT_FALSE(Shown("ThrottlePrompt"));
    EXPECT_EQ(Time().timeScale, 1.0f);
    UntilFrozen();
    EXPECT_TRUE(Shown("SteerPrompt"));
    // The prompt can come up only on a frame, so the tolerance is one and a half frames at 60 per
    // second.
    EXPECT_NEAR(Time().time - gameTime, LevelManager::kPromptDelay, 1.5 / 60.0);
}

TEST_F(TutorialTest, TheTenSecondsToTheEndDoNotRunWhilePaused) {
    TutorialManager* tutorial = TutorialManager::Instance();
    ASSERT_NE(tutorial, nullptr);
    UntilFrozen();
    tutorial->firstTutorialToshow->SetActive(false);
    tutorial->EndTuorial();
    // Four seconds here and five after the pause make 9, so the panel is still away; 1.1 more make
    // 10.1 and bring it up. The 30 seconds in between must count for nothing.
    Seconds(4.0);
    Time().timeScale = 0.0f;  // the pause button
    Seconds(30.0);
    EXPECT_FALSE(Shown("EndTutorialPanel"));
    // The default of 1 makes a preference that was not written read as not done, so the 0 expected
    // later must have been stored.
    EXPECT_EQ(Engine().prefs.GetInt("IsTutorial", 1), 1);
    Time().timeScale = 1.0f;
    Seconds(5.0);
    EXPECT_FALSE(Shown("EndTutorialPanel"));
    Seconds(1.1);
    EXPECT_TRUE(Shown("EndTutorialPanel"));
    EXPECT_EQ(Time().timeScale, 0.0f);
    EXPECT_EQ(Engine().prefs.GetInt("IsTutorial", 1), 0);
    // The panel has just frozen the game, so a slide driven by game time would not move at all.
    Seconds(0.6);
    auto* slide = Engine().Find(kPrompts + "EndTutorialPanel/Slide")->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(slide->anchoredPosition.x, TutorialManager::kEndPanelX) << "slides in on real time";
}

TEST_F(TutorialTest, SkippingMarksTheTutorialDoneAndResumes) {
    UntilFrozen();
    // Skipping takes two presses, the prompt's own button and then the yes of the skip panel, and
    // the effects are checked after the second.
    ASSERT_TRUE(engine::ui::PressButton(Engine(), kPrompts + "ThrottlePrompt/SkipButton"));
    ASSERT_TRUE(engine::ui::PressButton(Engine(), kPrompts + "TutorialSkipPanel/Box/YesButton"));
    EXPECT_EQ(Time().timeScale, 1.0f);
    EXPECT_EQ(Engine().prefs.GetInt("IsTutorial", 1), 0);
    EXPECT_FALSE(Shown("ThrottlePrompt"));
}

}  // namespace
}  // namespace tricircuit::testing
