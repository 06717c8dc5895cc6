// The menu without a pointer: the arrow keys or a game-pad's d-pad move the focus frame between the
// buttons on show, Enter or the pad's A button presses the focused one, and a pop-up keeps the focus
// to itself while it is open.
#include "frontend/menu_navigator.hpp"

#include <gtest/gtest.h>

#include <SDL2/SDL_gamecontroller.h>

#include <cmath>
#include <functional>
#include <set>

#include "frontend/button_controller.hpp"
#include "frontend/canvas_manager.hpp"
#include "frontend/menu_fixture.hpp"
#include "garage/car_properties.hpp"
#include "garage/car_selection_manager.hpp"
#include "platform/input/input_system.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "playerdata/data_persistence_manager.hpp"
#include "playerdata/pref_keys.hpp"
#include "race/game_manager.hpp"
#include "race/tutorial_manager.hpp"
#include "vehicles/car_data.hpp"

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
    // Arrow keys or the d-pad toward `target`, as a player looking at the screen would push: the way
    // the target lies the most, else the other way when that one does not move the focus.
    void KeyTo(glm::ivec2 d) {
        Key(d.x > 0 ? "rightArrow" : d.x < 0 ? "leftArrow" : d.y > 0 ? "upArrow" : "downArrow");
    }
    void PadTo(glm::ivec2 d) {
        Pad(d.x > 0   ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
            : d.x < 0 ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
            : d.y > 0 ? SDL_CONTROLLER_BUTTON_DPAD_UP
                      : SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    }
    static glm::vec2 Centre(const engine::GameObject* o) {
        return o->GetComponent<engine::RectTransform>()->rect().center();
    }
    ::testing::AssertionResult Steer(const std::string& target, const std::function<void(glm::ivec2)>& push) {
        const engine::GameObject* goal = Engine().Find(target);
        if (!goal) return ::testing::AssertionFailure() << target << " is not on show";
        std::string trail;
        for (int i = 0; i < 40 && Focused() != target; ++i) {
            const engine::GameObject* at = Focused().empty() ? nullptr : Engine().Find(Focused());
            const glm::vec2 d = at ? Centre(goal) - Centre(at) : glm::vec2(1.0f, 0.0f);
            const glm::ivec2 x{d.x > 0 ? 1 : -1, 0}, y{0, d.y > 0 ? 1 : -1};
            const bool wide = std::abs(d.x) >= std::abs(d.y);
            const std::string before = Focused();
            push(wide ? x : y);
            if (Focused() == before && at) push(wide ? y : x);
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

// Going back through the menu's panels, the focus lands on the button that opened each one, not on the
// top-left button of the screen it returns to.
TEST_F(MenuNavigatorTest, BackPutsTheFocusOnTheButtonThatOpenedThePanel) {
    OpenMenu();
    Key("downArrow");
    Key("enter");  // the daily reward
    const std::string play = std::string(kPanels) + "/CarSelection/PlayButton";
    const std::string modeContinue = std::string(kPanels) + "/ModSelection/ModContinueButton";
    ASSERT_TRUE(Reach(play, [this](int i) { Key(i ? "downArrow" : "rightArrow"); }));
    Key("enter");
    ASSERT_TRUE(Reach(modeContinue, [this](int i) { Key(i ? "downArrow" : "rightArrow"); }));
    Key("enter");
    ASSERT_TRUE(Active(std::string(kPanels) + "/LevelSelection"));
    Key("leftArrow");
    Key("escape");
    ASSERT_TRUE(Active(std::string(kPanels) + "/ModSelection"));
    EXPECT_EQ(Focused(), modeContinue);
    Key("escape");
    ASSERT_TRUE(Active(std::string(kPanels) + "/CarSelection"));
    EXPECT_EQ(Focused(), play);
    // Forward again: a screen opened anew starts at its first button, as before.
    Key("enter");
    EXPECT_NE(Focused(), modeContinue);
    EXPECT_NE(Focused(), "");
    Key("escape");
    ASSERT_EQ(Focused(), play);

    // A panel opened by keys starts on its own first control, not on the top bar's buttons that the
    // car selection shows too; BACK returns to the button that opened it.
    const std::string garage = std::string(kPanels) + "/CarSelection/GarageButton";
    ASSERT_TRUE(Steer(garage, [this](glm::ivec2 d) { KeyTo(d); }));
    Key("enter");
    ASSERT_EQ(CanvasManager::Instance()->currentPanel->panelType, PanelType::VehicleCustomization);
    EXPECT_EQ(Focused(), std::string(kPanels) + "/VehicleCustomization/Customise/PaintStock");
    Key("escape");
    ASSERT_EQ(CanvasManager::Instance()->currentPanel->panelType, PanelType::CarSelection);
    EXPECT_EQ(Focused(), garage);
    const std::string driver = std::string(kPanels) + "/CarSelection/DriverButton";
    ASSERT_TRUE(Steer(driver, [this](glm::ivec2 d) { KeyTo(d); }));
    Key("enter");
    ASSERT_EQ(CanvasManager::Instance()->currentPanel->panelType, PanelType::CharacterSelection);
    EXPECT_EQ(Focused(), std::string(kPanels) + "/CharacterSelection/Dressing/Tabs/TabHair");
    Key("escape");
    ASSERT_EQ(CanvasManager::Instance()->currentPanel->panelType, PanelType::CarSelection);
    EXPECT_EQ(Focused(), driver);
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

    // Enter presses the focused button, not the pause panel's resume.
    GameManager::instance->OnPause(true);
    Seconds(0.5);
    Key("downArrow");
    Key("downArrow");
    Key("downArrow");
    ASSERT_EQ(Focused(), "Canvas/PausePanel/Box/HomeButton");
    Key("enter");
    EXPECT_TRUE(Active("Canvas/LoadingSplash")) << "Enter pressed home, not resume";
    Seconds(6.0);
    ASSERT_NE(Engine().activeScene(), nullptr);
    EXPECT_EQ(Engine().activeScene()->name, "MainMenu");
}

// An advert over the race (shown at a pause) answers the keys: the arrows reach its close button once it
// shows and Enter closes it.
TEST_F(MenuNavigatorTest, AnAdvertOverTheRaceAnswersTheKeys) {
    adSettings.closeByItself = false;
    OpenMenu();
    Engine().prefs.SetInt("IsTutorial", 0);
    Engine().prefs.SetInt("SelectedEnv", 1);
    ASSERT_TRUE(LoadAsset("Desert"));
    Seconds(5.0);
    ads->Load(engine::AdFormat::Interstitial, "keys");
    AwaitAdverts();
    ASSERT_TRUE(ads->Show(engine::AdFormat::Interstitial, "keys"));
    Seconds(adSettings.interstitialSeconds + 0.5);
    Key("downArrow");
    EXPECT_EQ(Focused(), "HouseAds/Advert/CloseButton");
    Key("enter");
    EXPECT_FALSE(ads->showing()) << "Enter closed the advert";
    EXPECT_EQ(Focused(), "") << "racing again: nothing takes the focus";
}

// The tutorial's prompts freeze the race; keys and pads answer them too.
TEST_F(MenuNavigatorTest, TutorialPromptsAnswerTheKeys) {
    OpenMenu();
    ASSERT_TRUE(LoadAsset("Tutorial"));
    Seconds(4.0);
    const std::string prompt = "Canvas/Tutorial/ThrottlePrompt";
    ASSERT_TRUE(Active(prompt));
    Key("rightArrow");
    ASSERT_EQ(Focused(), prompt + "/GotItButton") << "the first key lands on the lesson's way on, not on SKIP";
    Key("enter");
    EXPECT_FALSE(Active(prompt));
    EXPECT_EQ(Engine().time.timeScale, 1.0f) << "the race runs on to the next prompt";
}

// The garage with keys and a pad only: a car bought and shown, turned on the turntable, painted and the
// paint applied, the floor restyled, and the way back to the car selection.
TEST_F(MenuNavigatorTest, KeysAndPadWalkTheGarage) {
    const std::string cars = std::string(kPanels) + "/CarSelection",
                      garage = std::string(kPanels) + "/VehicleCustomization";
    const std::string customise = garage + "/Customise";
    Engine().prefs.SetInt(PrefKeys::Gems, 17);
    OpenMenu();
    const auto keys = [this](glm::ivec2 d) { KeyTo(d); };
    const auto pad = [this](glm::ivec2 d) { PadTo(d); };
    Key("downArrow");
    Key("enter");  // the daily reward
    ASSERT_FALSE(Active("Canvas/Popups/DailyRewardPanel"));
    EXPECT_NE(Focused(), "") << "the focus passes on to the car selection";

    ASSERT_TRUE(Steer(cars + "/CarIcons/Car5", keys));
    Key("enter");
    EXPECT_EQ(CarSelectionManager::Instance()->currentPanel->carType, CarType::Jeep);
    ASSERT_TRUE(Steer(cars + "/CarPurchase/BuyJeep/BuyGems", pad));
    Pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Engine().prefs.GetInt(PrefKeys::Gems), 2);
    ASSERT_TRUE(Active("Canvas/Popups/NewCarPanel"));
    Pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(Active("Canvas/Popups/NewCarPanel")) << "B closes the notice";
    EXPECT_EQ(Engine().prefs.GetInt(PrefKeys::SelectedCar), 5);

    // The turntable: Q and E, the shoulders, turn it against its own slow spin.
    const engine::Transform& turntable = Engine().activeScene()->Find("Turntable")->transform;
    const auto yaw = [&turntable] {
        const glm::vec3 f = turntable.forward();
        return std::atan2(f.x, f.z);
    };
    const auto turned = [&](const std::function<void(bool)>& hold) {
        const float before = yaw();
        hold(true);
        Frames(20);
        hold(false);
        return std::remainder(yaw() - before, 6.2831853f);
    };
    const float spin = turned([](bool) {});
    const float e = turned([this](bool on) { input->SetKey("e", on); });
    const float shoulder =
        turned([this](bool on) { input->SetGamepadControl(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, on ? 1.0f : 0.0f); });
    EXPECT_GT(std::abs(e - spin), 0.5f) << "E turns the car some 40 degrees in a third of a second";
    EXPECT_LT((e - spin) * (shoulder - spin), 0.0f) << "the left shoulder turns it the other way";

    ASSERT_TRUE(Steer(cars + "/GarageButton", keys));
    Key("enter");
    ASSERT_EQ(CanvasManager::Instance()->currentPanel->panelType, PanelType::VehicleCustomization);
    EXPECT_NE(Focused(), "") << "the focus passes on to the garage";
    ASSERT_TRUE(Steer(customise + "/PaintChrome", pad));
    Pad(SDL_CONTROLLER_BUTTON_A);
    const CarData& jeep = *Engine().activeScene()->Find("Turntable/CarSelectionManager/Jeep")->GetComponent<CarData>();
    EXPECT_EQ(jeep.playerCarBody->sharedMaterial()->name, "cars/jeep_chrome");
    ASSERT_TRUE(Steer(customise + "/Apply", keys));
    Key("enter");
    const auto& records = DataPersistenceManager::instance()->GetGameData()->playerAttributesData.selrializableCarData;
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].mainMaterial.materialIndex, 2) << "the chrome paint is applied";

    // The paint colour's spectrum in hand: the d-pad moves its thumb and the car takes the colour.
    const glm::vec4 paint = jeep.playerCarBody->sharedMaterial()->color;
    const std::string paintColour = garage + "/Colours/PaintColour";
    ASSERT_TRUE(Steer(paintColour, pad));
    Pad(SDL_CONTROLLER_BUTTON_A);
    PadTo({-1, 0});
    PadTo({0, 1});
    EXPECT_EQ(Focused(), paintColour);
    Frames(2);
    EXPECT_NE(jeep.playerCarBody->sharedMaterial()->color, paint) << "the car shows the colour under the thumb";
    Pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(CanvasManager::Instance()->currentPanel->panelType, PanelType::VehicleCustomization);

    // The floor: the spectrum in hand moves its thumb with the arrows, FINISH lists the finishes.
    const std::string showroom = garage + "/Showroom";
    const engine::Material& floor =
        *Engine().activeScene()->Find("Turntable/Floor")->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    const glm::vec4 tint = floor.color;
    ASSERT_TRUE(Steer(showroom + "/Spectrum", keys));
    Key("enter");
    Key("rightArrow");
    Key("rightArrow");
    Key("upArrow");
    EXPECT_EQ(Focused(), showroom + "/Spectrum") << "the arrows move the thumb, not the focus";
    Frames(2);
    EXPECT_NE(floor.color, tint) << "the floor takes the colour under the thumb";
    Key("escape");
    EXPECT_EQ(CanvasManager::Instance()->currentPanel->panelType, PanelType::VehicleCustomization)
        << "Escape lets the spectrum go first";
    ASSERT_TRUE(Steer(showroom + "/FinishButton", keys));
    Key("enter");
    Frames(2);
    ASSERT_EQ(Engine().Find(showroom + "/FloorOptions")->childCount(), 3u);
    ASSERT_TRUE(Steer(showroom + "/FloorOptions/Parquet", keys));
    Key("enter");
    EXPECT_EQ(
        Engine().activeScene()->Find("Turntable/Floor")->GetComponent<engine::MeshRenderer>()->sharedMaterial()->name,
        "Parquet");

    Key("escape");
    EXPECT_EQ(CanvasManager::Instance()->currentPanel->panelType, PanelType::CarSelection) << "Escape goes back";
    EXPECT_EQ(Focused(), cars + "/GarageButton") << "the focus goes back to the button that opened the garage";
    EXPECT_EQ(jeep.playerCarBody->sharedMaterial()->name, "cars/jeep_chrome") << "the applied paint stays";
    Key("escape");
    EXPECT_TRUE(Active("Canvas/Popups/ExitPanel")) << "Escape on the car selection asks to leave";
    Pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(Active("Canvas/Popups/ExitPanel"));
}

// Every control of the garage panels is reached from every other by the arrows alone.
TEST_F(MenuNavigatorTest, EveryGarageControlIsReachedByTheArrows) {
    OpenMenu();
    Key("downArrow");
    Key("enter");
    auto* nav = Engine().FindObjectOfType<MenuNavigator>();
    for (PanelType panel : {PanelType::CarSelection, PanelType::VehicleCustomization, PanelType::CharacterSelection}) {
        CanvasManager::Instance()->SwitchCanvas(panel);
        if (panel == PanelType::VehicleCustomization)
            ASSERT_TRUE(Press(std::string(kPanels) + "/VehicleCustomization/Showroom/FinishButton"));
        Frames(2);
        std::vector<engine::Button*> all;
        for (engine::Button* b : Engine().FindObjectsOfType<engine::Button>())
            if (b->interactable && b->isActiveAndEnabled() && b->gameObject()->Path().rfind("Canvas/", 0) == 0)
                all.push_back(b);
        ASSERT_GT(all.size(), 12u);
        std::set<engine::Button*> seen{all.front()};
        std::vector<engine::Button*> open{all.front()};
        while (!open.empty()) {
            engine::Button* from = open.back();
            open.pop_back();
            for (glm::ivec2 d : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
                nav->Focus(from);
                nav->Move(d);
                if (engine::Button* to = nav->focused(); to && seen.insert(to).second) open.push_back(to);
            }
        }
        for (engine::Button* b : all)
            EXPECT_TRUE(seen.count(b)) << b->gameObject()->Path() << " is out of reach of the arrows";
    }
}

// The tutorial's skip question and its end panel answer keys and pads.
TEST_F(MenuNavigatorTest, TheTutorialSkipAndEndPanelsAnswerKeysAndPad) {
    OpenMenu();
    ASSERT_TRUE(LoadAsset("Tutorial"));
    Seconds(4.0);
    const std::string tutorial = "Canvas/Tutorial", prompt = tutorial + "/ThrottlePrompt";
    const std::string skip = tutorial + "/TutorialSkipPanel";
    const auto keys = [this](glm::ivec2 d) { KeyTo(d); };
    ASSERT_TRUE(Active(prompt));
    ASSERT_TRUE(Steer(prompt + "/SkipButton", keys));
    Key("enter");
    ASSERT_TRUE(Active(skip));
    EXPECT_EQ(Focused().rfind(skip + "/", 0), 0u) << "the question takes the focus: " << Focused();
    Pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(Active(skip)) << "B keeps learning";
    EXPECT_TRUE(Active(prompt));
    EXPECT_EQ(Engine().time.timeScale, 0.0f) << "the prompt still holds the race";
    EXPECT_EQ(Focused(), prompt + "/SkipButton") << "the focus goes back to the button the question covered";

    ASSERT_TRUE(Steer(prompt + "/SkipButton", [this](glm::ivec2 d) { PadTo(d); }));
    Pad(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(Active(skip));
    ASSERT_TRUE(Steer(skip + "/Box/YesButton", keys));
    Key("enter");
    EXPECT_FALSE(Active(skip));
    EXPECT_FALSE(Active(prompt));
    EXPECT_EQ(Engine().time.timeScale, 1.0f);
    EXPECT_EQ(Engine().prefs.GetInt(PrefKeys::IsTutorial), 0);

    // The end panel slides in; its buttons take the focus.
    const std::string end = tutorial + "/EndTutorialPanel";
    TutorialManager::Instance()->TutorialFinish();
    Seconds(1.0);
    ASSERT_TRUE(Active(end));
    Key("upArrow");
    EXPECT_EQ(Focused(), end + "/Slide/RaceOnButton") << "the first key lands on the main answer, not on TO THE MENU";
    Key("enter");
    EXPECT_FALSE(Active(end));
    EXPECT_EQ(Engine().time.timeScale, 1.0f) << "the race runs on to the line";
}

}  // namespace
}  // namespace tricircuit::testing
