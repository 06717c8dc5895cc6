#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio_system.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "race/car_data_holder.hpp"
#include "race/item_ui_handler.hpp"
#include "race/race_fixture.hpp"
#include "race/race_manager.hpp"
#include "vehicles/power_up_effects.hpp"

namespace tricircuit::testing {
namespace {

class RaceControllerTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        audio = std::make_unique<engine::AudioSystem>(engine::AudioBackend::Silent, AssetDirectory());
        Engine().AddSubsystem(audio.get());
    }
    void TearDown() override {
        Engine().RemoveSubsystem(audio.get());
        RaceFixture::TearDown();
    }
    std::string TextOf(const std::string& path) { return Object(path)->GetComponent<engine::Text>()->text; }
    ItemUIHandler& Slot(int i) { return *Object("Slot" + std::to_string(i))->GetComponent<ItemUIHandler>(); }
    // Power-up objects on the player's car, handed to the race controller as its first frame does.
    std::vector<PowerUpEffects*> GivePowerUps(int count) {
        std::vector<PowerUpEffects*> powers;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* o = Engine().CreateObject("Power" + std::to_string(i));
            o->SetParent(Object("PlayerCar"));
            o->SetActive(false);
            powers.push_back(o->AddComponent<PowerUpEffects>());
        }
        Race().SetPowerUpsForTest(powers);
        return powers;
    }
    std::unique_ptr<engine::AudioSystem> audio;
};

// The volume drops at once, the game runs on for 0.3 s of real time; of a pause and a quick resume both
// routines run out and the later one wins.
TEST_F(RaceControllerTest, PauseSilencesAtOnceAndFreezesAfterAThirdOfASecond) {
    LoadRace();
    Frames(1);
    Race().OnPause(true);
    EXPECT_TRUE(Race().isPause);
    EXPECT_TRUE(Object("Pause")->activeSelf());
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    Seconds(0.25);
    EXPECT_EQ(Time().timeScale, 1.0f) << "still running 0.25 s after the press";
    Seconds(0.1);
    EXPECT_EQ(Time().timeScale, 0.0f);

    Race().OnPause(false);
    Seconds(0.1);
    Race().OnPause(true);
    Seconds(0.25);
    EXPECT_EQ(Time().timeScale, 1.0f) << "the resume's routine has run out first";
    Seconds(0.1);
    EXPECT_EQ(Time().timeScale, 0.0f) << "the later pause wins";
    EXPECT_TRUE(Object("Pause")->activeSelf());
}

// The result table follows the standings, not the sign-up order: Viper finishes first, the player
// second, Blaze (signed up first) is third; rows are numbered by place and leave the player out, karts
// the standings do not know come last, and a finished kart shows its finish time.
TEST_F(RaceControllerTest, ResultTableFollowsThePlacesAndLeavesThePlayerOut) {
    LoadRace();
    Put("PlayerCar", -50);
    Put("RivalA", -100);
    Seconds(3.5);  // the countdown: the race clock starts with the start signal
    for (float z : {10.0f, 100.0f, 200.0f, 300.0f}) {
        Put("RivalB", z);
        Frames(2);
    }
    for (float z : {10.0f, 100.0f, 200.0f, 300.0f}) {
        Put("PlayerCar", z);
        Frames(2);
    }
    ASSERT_TRUE(Standings().finished());
    ASSERT_EQ(Standings().finishText, "2nd!");
    const float viper = Standings().FinishTimeOf(Object("RivalB"));
    ASSERT_GT(viper, 0.0f);
    EXPECT_LT(Standings().FinishTimeOf(Object("RivalA")), 0.0f) << "Blaze is still racing";
    Race().SetWinUI("");
    EXPECT_EQ(TextOf("Holder"), "3") << "the place is the readout's figure before the slash";
    EXPECT_EQ(TextOf("Rows/N0"), "Viper");
    EXPECT_EQ(TextOf("Rows/P0"), "1");
    EXPECT_EQ(TextOf("Rows/T0"), SCPSManager::ClockText(viper));
    EXPECT_EQ(TextOf("Rows/N1"), "Blaze");
    EXPECT_EQ(TextOf("Rows/P1"), "3") << "the player's second place fills no row";
    EXPECT_EQ(TextOf("Rows/N2"), "Nova") << "outside the standings, after the ranked karts";
    EXPECT_EQ(TextOf("Rows/P2"), "4");
    EXPECT_EQ(SCPSManager::ClockText(62.5f), "01:02:50");
}

// A rival keeps lapping after its finish, so a later finisher can be ahead of it in the standings when
// the player finishes: the table still reads in finishing order. Viper finishes first, Blaze second and
// then drives further round its next lap than Viper; the player comes third.
TEST_F(RaceControllerTest, ResultTableListsFinishersByFinishTimeWhenTheyKeepLapping) {
    LoadRace();
    Put("PlayerCar", -50);
    Put("RivalA", -100);
    Seconds(3.5);
    auto drive = [this](const std::string& kart, std::initializer_list<float> stops) {
        for (float z : stops) {
            Put(kart, z);
            Frames(2);
        }
    };
    drive("RivalB", {10.0f, 100.0f, 200.0f, 300.0f, 100.0f});          // finishes, then on to lap 2's first waypoint
    drive("RivalA", {10.0f, 100.0f, 200.0f, 300.0f, 100.0f, 200.0f});  // finishes later, then passes Viper
    ASSERT_LT(Standings().PlaceOf(Object("RivalA")), Standings().PlaceOf(Object("RivalB"))) << "Blaze leads now";
    const float viper = Standings().FinishTimeOf(Object("RivalB")), blaze = Standings().FinishTimeOf(Object("RivalA"));
    ASSERT_GT(blaze, viper);
    drive("PlayerCar", {10.0f, 100.0f, 200.0f, 300.0f});
    ASSERT_EQ(Standings().finishText, "3rd!");
    Race().SetWinUI("");
    EXPECT_EQ(TextOf("Rows/N0"), "Viper");
    EXPECT_EQ(TextOf("Rows/P0"), "1");
    EXPECT_EQ(TextOf("Rows/T0"), SCPSManager::ClockText(viper));
    EXPECT_EQ(TextOf("Rows/N1"), "Blaze");
    EXPECT_EQ(TextOf("Rows/P1"), "2");
    EXPECT_EQ(TextOf("Rows/N2"), "Nova");
    EXPECT_EQ(TextOf("Rows/P2"), "4") << "the player's third place fills no row";
}

TEST_F(RaceControllerTest, EnvironmentNamesAndTrackUnlockQuery) {
    EXPECT_EQ(GameManager::GetEnvName(Envir::Desert), "Desert");
    EXPECT_EQ(GameManager::GetEnvName(Envir::Chess), "Chess");
    EXPECT_EQ(GameManager::GetEnvName(Envir::None), "");
    EXPECT_EQ(GameManager::GetEnvName(static_cast<Envir>(4)), "");
    LoadRace();
    EXPECT_FALSE(Race().IsLevelUnlock());
    Engine().prefs.SetInt("Env1TrackUnlock", 2);
    EXPECT_TRUE(Race().IsLevelUnlock()) << "track 0's next track, 1, is below the unlocked index";
}

// With one power-up on the kart, a second box while the first slot is in use grants nothing; with all
// slots in use nothing is granted.
TEST_F(RaceControllerTest, GrantNeedsAFreeSlotAndADifferentPowerUp) {
    LoadRace();
    Frames(1);
    GivePowerUps(1);
    Race().EnableRandomPower();
    EXPECT_TRUE(Slot(0).alreadyinUse);
    EXPECT_TRUE(Object("Slot0/Icon")->activeSelf());
    Race().EnableRandomPower();
    EXPECT_FALSE(Slot(1).alreadyinUse) << "the same power-up twice in a row";
    Race().lastActivePowerIndex = -1;
    Race().EnableRandomPower();
    EXPECT_TRUE(Slot(1).alreadyinUse);
    Race().lastActivePowerIndex = -1;
    ItemUIHandler* before = Race().itemToUse;
    Race().EnableRandomPower();
    EXPECT_EQ(Race().itemToUse, before) << "no free slot: nothing granted";
}

// A box picked up while a fired power-up runs fills the other slot, which keeps its power-up when the
// running one ends and frees its own slot; no slot fires while one runs; the slot's timer stops while
// the game is frozen.
TEST_F(RaceControllerTest, ReleaseFreesTheSlotOfTheLastGrantAndTheTimerStopsWhenFrozen) {
    LoadRace();
    Frames(1);
    std::vector<PowerUpEffects*> powers = GivePowerUps(2);
    Race().EnableRandomPower();
    ASSERT_TRUE(Slot(0).alreadyinUse);
    Slot(0).EnableItem();
    PowerUpEffects* fired = powers[Slot(0).PowerIndex];
    EXPECT_TRUE(fired->powerEnable);
    EXPECT_FALSE(Object("Slot0/Icon")->GetComponent<engine::Button>()->interactable);
    Seconds(3.0);
    EXPECT_NEAR(Object("Slot0/Icon/Timer")->GetComponent<engine::Image>()->fillAmount, 0.5f, 0.02f);
    Time().timeScale = 0.0f;
    Frames(1);
    const float fill = Object("Slot0/Icon/Timer")->GetComponent<engine::Image>()->fillAmount;
    Seconds(1.0);
    EXPECT_EQ(Object("Slot0/Icon/Timer")->GetComponent<engine::Image>()->fillAmount, fill);
    Time().timeScale = 1.0f;

    for (int box = 0; box < 20 && !Slot(1).alreadyinUse; ++box) Race().EnableRandomPower();  // not the same twice
    ASSERT_TRUE(Slot(1).alreadyinUse);
    EXPECT_EQ(Race().itemToUse, &Slot(1));
    PowerUpEffects* granted = powers[Slot(1).PowerIndex];
    ASSERT_NE(granted, fired);
    Slot(1).EnableItem();
    EXPECT_FALSE(granted->powerEnable) << "no second power-up fires while one runs";
    fired->DisablePower();
    EXPECT_FALSE(Slot(0).alreadyinUse) << "the slot of the power-up that ended is freed";
    EXPECT_FALSE(Object("Slot0/Icon")->activeSelf());
    EXPECT_TRUE(Slot(1).alreadyinUse) << "the power-up granted meanwhile stays";
    EXPECT_TRUE(Object("Slot1/Icon")->activeSelf());
    EXPECT_TRUE(Object("Slot1/Icon")->GetComponent<engine::Button>()->interactable);
    Slot(1).EnableItem();
    EXPECT_TRUE(granted->powerEnable);
    granted->DisablePower();
    EXPECT_FALSE(Slot(1).alreadyinUse);
    EXPECT_EQ(Race().lastActivePowerIndex, -1) << "both slots empty again";
}

}  // namespace
}  // namespace tricircuit::testing
