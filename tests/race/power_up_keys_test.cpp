// The keys and the game-pad button that fire a held power-up do what a tap on its slot does.
#include <gtest/gtest.h>

#include <SDL2/SDL_gamecontroller.h>

#include <memory>
#include <string>

#include "platform/input/input_system.hpp"
#include "platform/physics/physics_fixture.hpp"
#include "platform/ui/button.hpp"
#include "race/game_manager.hpp"
#include "race/item_ui_handler.hpp"
#include "race/level_manager.hpp"
#include "vehicles/kart_fixture.hpp"
#include "vehicles/power_up_effects.hpp"

namespace tricircuit::testing {
namespace {

class PowerUpKeysTest : public KartTest, public ::testing::WithParamInterface<const char*> {
protected:
    // A tap on the slot, or a push and release of the key or pad button.
    void Press(ItemUIHandler& slot) {
        const std::string how = GetParam();
        if (how == "click") {
            slot.button()->Click();
        } else if (how == "pad") {
            input->SetGamepadControl(SDL_CONTROLLER_BUTTON_X, 1.0f);
            Frames(1);
            input->SetGamepadControl(SDL_CONTROLLER_BUTTON_X, 0.0f);
        } else {
            input->SetKey(how, true);
            Frames(1);
            input->SetKey(how, false);
        }
        Frames(1);
    }
};

// In the Desert race, after the countdown: the press fires the power-up of the full slot and the slots
// stop taking presses while it runs; pressed while the race is paused, nothing fires.
TEST_P(PowerUpKeysTest, ThePressFiresTheHeldPowerUpAsATapOnTheSlotDoes) {
    Engine().prefs.SetInt("IsTutorial", 0);
    Engine().prefs.SetInt("SelectedEnv", 1);
    ASSERT_TRUE(LoadAsset("Desert"));
    Seconds(3.5);
    ASSERT_TRUE(LevelManager::Instance->IsLevelStarted());
    GameManager& race = *GameManager::instance;
    race.EnableRandomPower();
    ItemUIHandler* slot = race.itemToUse;
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(slot->alreadyinUse);
    PowerUpEffects* power = race.playerPowerUps()[slot->PowerIndex];
    ASSERT_NE(power, nullptr);

    race.OnPause(true);
    if (std::string(GetParam()) != "click") {
        Press(*slot);
        EXPECT_FALSE(power->powerEnable) << "paused: the key fires nothing";
    }
    race.OnPause(false);
    Seconds(0.5);

    Press(*slot);
    EXPECT_TRUE(power->powerEnable) << "fired";
    EXPECT_FALSE(slot->button()->interactable) << "the slots wait for the power-up to end";
    EXPECT_TRUE(slot->alreadyinUse);
}

INSTANTIATE_TEST_SUITE_P(Presses, PowerUpKeysTest, ::testing::Values("click", "e", "leftShift", "pad"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tricircuit::testing
