// The menu without a pointer: the arrow keys or a game-pad's d-pad move the focus frame between the
// buttons on show, Enter or the pad's A button presses the focused one, and a pop-up keeps the focus
// to itself while it is open.
#include "frontend/menu_navigator.hpp"

#include <gtest/gtest.h>

#include <SDL2/SDL_gamecontroller.h>

#include <functional>

#include "frontend/button_controller.hpp"
#include "frontend/menu_fixture.hpp"
#include "platform/input/input_system.hpp"
#include "platform/ui/button.hpp"
#include "race/game_manager.hpp"

namespace tricircuit::testing {
namespace {

class MenuNavigatorTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        input = std::make_unique<engine::InputSystem>(engine::InputSystem::Options{});
        Engine().AddSubsystem(input.get());
    }
    void TearDown() override {
        Engine().RemoveSubsystem(input.get());
        MenuTest::TearDown();
    }
    // One push and release, as a player taps a key or a pad button.
    void Key(const char* key) {
        input->SetKey(key, true);
        Frames(1);
        input->SetKey(key, false);
        Frames(1);
    }
    void Pad(int button) {
        input->SetGamepadControl(button, 1.0f);
        Frames(1);
        input->SetGamepadControl(button, 0.0f);
        Frames(1);
    }
    std::string Focused() {
        auto* nav = Engine().FindObjectOfType<MenuNavigator>();
        auto* b = nav ? nav->focused() : nullptr;
        return b ? b->gameObject()->Path() : "";
    }
    bool FrameOn(const std::string& path) {
        const engine::GameObject* frame = Engine().Find(path + "/FocusFrame");
        return frame && frame->activeInHierarchy();
    }
    // Right as far as the focus goes, then down as far as it goes, and so on, until the focus reaches
    // `target` (the menus' go-on buttons sit at the bottom right). push(0) is right, push(1) down.
    ::testing::AssertionResult Reach(const std::string& target, const std::function<void(int)>& push) {
        std::string trail;
        int direction = 0;
        for (int i = 0; i < 30; ++i) {
            if (Focused() == target) return ::testing::AssertionSuccess();
            const std::string before = Focused();
            push(direction);
            if (Focused() == before) direction = 1 - direction;
            trail += " " + Focused();
        }
        return Focused() == target ? ::testing::AssertionSuccess()
                                   : ::testing::AssertionFailure() << target << " not reached:" << trail;
    }
    std::unique_ptr<engine::InputSystem> input;
};

TEST_F(MenuNavigatorTest, KeysAndPadLeadFromTheDailyRewardToTheRaceStart) {
    OpenMenu();
    ASSERT_TRUE(Active("Canvas/Popups/DailyRewardPanel"));
    Key("downArrow");
    const std::string claim = "Canvas/Popups/DailyRewardPanel/Box/ClaimButton";
    EXPECT_EQ(Focused(), claim) << "the open pop-up keeps the focus";
    EXPECT_TRUE(FrameOn(claim)) << "the focus frame is drawn on the focused button";
    Key("rightArrow");
    EXPECT_EQ(Focused(), "Canvas/Popups/DailyRewardPanel/Box/DoubleButton");
    Key("leftArrow");
    EXPECT_EQ(Focused(), claim);
    Key("enter");
    EXPECT_FALSE(Active("Canvas/Popups/DailyRewardPanel"));
    EXPECT_EQ(Engine().prefs.GetInt("Coins"), 600) << "Enter pressed the claim button";

    // The keyboard on the car selection.
    const std::string play = std::string(kPanels) + "/CarSelection/PlayButton";
    ASSERT_TRUE(Reach(play, [this](int i) { Key(i ? "downArrow" : "rightArrow"); }));
    Key("enter");
    ASSERT_TRUE(Active(std::string(kPanels) + "/ModSelection"));

    // The game-pad on the mode selection: d-pad and A.
    const std::string modeContinue = std::string(kPanels) + "/ModSelection/ModContinueButton";
    ASSERT_TRUE(Reach(modeContinue,
                      [this](int i) { Pad(i ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_RIGHT); }));
    Pad(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(Active(std::string(kPanels) + "/LevelSelection"));
    EXPECT_EQ(Engine().prefs.GetInt("SelectedEnv"), 1);
    Frames(30);

    const std::string race = std::string(kPanels) + "/LevelSelection/ContinueButton";
    ASSERT_TRUE(Reach(race, [this](int i) { Key(i ? "downArrow" : "rightArrow"); }));
    Key("enter");
    EXPECT_TRUE(Active("Canvas/LoadingSplash"));
    Seconds(ButtonController::kLoadingSeconds + 1.2);
    ASSERT_NE(Engine().activeScene(), nullptr);
    EXPECT_EQ(Engine().activeScene()->name, "Desert") << "the race starts after the loading bar and the fade";
}

// A race takes no focus while the karts drive (the arrow keys steer); its pause panel does.
TEST_F(MenuNavigatorTest, ARaceTakesTheFocusOnlyInItsPopups) {
    OpenMenu();
    Engine().prefs.SetInt("IsTutorial", 0);
    Engine().prefs.SetInt("SelectedEnv", 1);
    ASSERT_TRUE(LoadAsset("Desert"));
    Seconds(5.0);
    Key("downArrow");
    EXPECT_EQ(Focused(), "") << "racing: the pause button and the power-up slots take no focus";
    ASSERT_NE(GameManager::instance, nullptr);
    GameManager::instance->OnPause(true);
    Seconds(0.5);
    Key("downArrow");
    EXPECT_EQ(Focused(), "Canvas/PausePanel/Box/ResumeButton");
    Key("downArrow");
    EXPECT_EQ(Focused(), "Canvas/PausePanel/Box/RestartButton");
    Key("upArrow");
    Key("enter");
    EXPECT_FALSE(Active("Canvas/PausePanel")) << "Enter resumed the race";
    EXPECT_EQ(Focused(), "");
}

// The tutorial's prompts freeze the race; keys and pads answer them too.
TEST_F(MenuNavigatorTest, TutorialPromptsAnswerTheKeys) {
    OpenMenu();
    ASSERT_TRUE(LoadAsset("Tutorial"));
    Seconds(4.0);
    const std::string prompt = "Canvas/Tutorial/ThrottlePrompt";
    ASSERT_TRUE(Active(prompt));
    Key("rightArrow");
    EXPECT_EQ(Focused().rfind(prompt + "/", 0), 0u) << Focused();
    for (int i = 0; i < 3 && Focused() != prompt + "/GotItButton"; ++i) Key("rightArrow");
    ASSERT_EQ(Focused(), prompt + "/GotItButton");
    Key("enter");
    EXPECT_FALSE(Active(prompt));
    EXPECT_EQ(Engine().time.timeScale, 1.0f) << "the race runs on to the next prompt";
}

}  // namespace
}  // namespace tricircuit::testing
