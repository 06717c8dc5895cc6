#include <memory>

#include <SDL2/SDL_events.h>

#include "platform/input/input_system.hpp"
#include "playerdata/pref_keys.hpp"
#include "race/item_ui_handler.hpp"
#include "race/one_hand_touch_drive.hpp"
#include "race/race_fixture.hpp"

namespace tricircuit::testing {
namespace {

class OneHandTouchDriveTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        input = std::make_unique<engine::InputSystem>();
        Engine().AddSubsystem(input.get());
        LoadRace();
        pads = Engine().CreateObject("Pads");
        drive = Engine().CreateObject("OneHand")->AddComponent<OneHandTouchDrive>();
        drive->twoThumbControls = pads;
    }
    void TearDown() override {
        Engine().RemoveSubsystem(input.get());
        RaceFixture::TearDown();
        input.reset();
    }
    // A finger event at a place given as shares of the screen, from its top left (as SDL gives them).
    void Finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 3;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input->HandleEvent(e);
        Frames(1);
    }
    float Virtual(const char* name) const { return input->GetVirtual(name); }

    std::unique_ptr<engine::InputSystem> input;
    engine::GameObject* pads = nullptr;
    OneHandTouchDrive* drive = nullptr;
};

TEST_F(OneHandTouchDriveTest, OffByDefaultTheTwoThumbPadsStay) {
    Frames(2);
    EXPECT_FALSE(drive->active());
    EXPECT_TRUE(pads->activeSelf());
    LevelManager::Instance->SetLevelStart(true);
    Finger(SDL_FINGERDOWN, 0.5f, 0.8f);
    Finger(SDL_FINGERMOTION, 0.7f, 0.8f);
    EXPECT_EQ(Virtual("moveH"), 0.0f);
    EXPECT_EQ(Virtual("moveV"), 0.0f);
}

// On: the kart accelerates by itself once the race is on, a drag on the lower half steers in proportion,
// letting go centres the steering, and a tap fires the power-up held in a slot.
TEST_F(OneHandTouchDriveTest, OneThumbAcceleratesSteersByDragAndFiresByTap) {
    Engine().prefs.SetInt(PrefKeys::OneHandTouch, 1);
    Frames(1);
    EXPECT_TRUE(drive->active());
    EXPECT_FALSE(pads->activeSelf());
    EXPECT_EQ(Virtual("moveV"), 0.0f) << "not before the start";
    LevelManager::Instance->SetLevelStart(true);
    Frames(1);
    EXPECT_EQ(Virtual("moveV"), 1.0f);

    Finger(SDL_FINGERDOWN, 0.5f, 0.8f);
    Finger(SDL_FINGERMOTION, 0.53f, 0.78f);
    EXPECT_NEAR(Virtual("moveH"), 0.25f, 0.01f);
    Finger(SDL_FINGERMOTION, 0.44f, 0.8f);
    EXPECT_NEAR(Virtual("moveH"), -0.5f, 0.01f);
    Finger(SDL_FINGERMOTION, 0.9f, 0.8f);
    EXPECT_EQ(Virtual("moveH"), 1.0f);
    Finger(SDL_FINGERUP, 0.9f, 0.8f);
    EXPECT_EQ(Virtual("moveH"), 0.0f);

    // The upper half is left to the buttons there.
    Finger(SDL_FINGERDOWN, 0.5f, 0.2f);
    Finger(SDL_FINGERMOTION, 0.7f, 0.2f);
    EXPECT_EQ(Virtual("moveH"), 0.0f);
    Finger(SDL_FINGERUP, 0.7f, 0.2f);

    auto* slot = Object("Slot1")->GetComponent<ItemUIHandler>();
    slot->alreadyinUse = true;
    Finger(SDL_FINGERDOWN, 0.3f, 0.9f);
    Finger(SDL_FINGERUP, 0.3f, 0.9f);
    EXPECT_EQ(Race().itemToUse, slot) << "the tap fired the held power-up";

    // Switched off again, the pads come back and the kart stops accelerating by itself.
    Engine().prefs.SetInt(PrefKeys::OneHandTouch, 0);
    Frames(1);
    EXPECT_TRUE(pads->activeSelf());
    EXPECT_EQ(Virtual("moveV"), 0.0f);
}

}  // namespace
}  // namespace tricircuit::testing
