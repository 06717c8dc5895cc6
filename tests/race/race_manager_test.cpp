/*
 * Checks the place text that RaceManager makes from the karts' checkpoint numbers, set here
 * directly on their CarDataHolder and followed by a ManualUpdate before each reading, and the
 * parsing of numbers from checkpoint names.
 */
#include <gtest/gtest.h>

#include "race/car_data_holder.hpp"
#include "race/checkpoints.hpp"
#include "race/race_fixture.hpp"
#include "race/race_manager.hpp"

namespace tricircuit::testing {
namespace {

class CheckpointReadoutTest : public RaceFixture {
protected:
    CarDataHolder& Holder(const std::string& kart) { return *Object(kart)->GetComponent<CarDataHolder>(); }
};

// Five karts always: the player, registered last, reads 1/5 while every kart holds the same checkpoint,
// and 5/5 with the lowest.
TEST_F(CheckpointReadoutTest, ThePlayerLastInTheListLeadsTiesAndTrailsFromTheLowestNumber) {
    LoadRace();
    Frames(1);
    RaceManager* readout = RaceManager::Instance();
    readout->ManualUpdate();
    EXPECT_EQ(readout->PlaceText(), "1/5");
    for (const char* rival : {"RivalA", "RivalB", "RivalC", "RivalD"}) Holder(rival).currentWaypoint = 4;
    Holder("PlayerCar").currentWaypoint = 1;
    readout->ManualUpdate();
    EXPECT_EQ(readout->PlaceText(), "5/5");
    // RivalB at 0 now falls behind the player at 1, which leaves three rivals at 4 ahead: 3 + 1 =
    // 4.
    Holder("RivalB").currentWaypoint = 0;
    readout->ManualUpdate();
    EXPECT_EQ(readout->PlaceText(), "4/5");
}

TEST_F(CheckpointReadoutTest, CheckpointNamesAndNumbers) {
    // The digits count as one number, 12, and a name without any gives 0.
    EXPECT_EQ(Checkpoints::ExtractNumberFromString("chk (12)"), 12);
    EXPECT_EQ(Checkpoints::ExtractNumberFromString("no digits"), 0);
}

}  // namespace
}  // namespace tricircuit::testing
