/*
 * Checks the profile record and its JSON text form without touching files: member names and order,
 * round trips, tolerance for missing and unknown members, and errors for damaged values. Most
 * tests turn text into a record with FromProfileText, or a record into text with ToProfileText,
 * and compare the result. The remaining ones cover the ordered dictionary used for coins and the
 * tick form used for dates.
 */
#include "playerdata/game_data.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/base/log.hpp"
#include "playerdata/profile_json.hpp"
#include "playerdata/tick_date.hpp"
#include "profile_test_support.hpp"

namespace tricircuit {
namespace {

using engine::Log;
using engine::LogLevel;

TEST(GameDataTest, PercentageCompleteCountsCollectedCoinsRoundedDown) {
    GameData data;
    // With no coins there is nothing to divide by, and -1 tells that case from 0 percent.
    EXPECT_EQ(data.GetPercentageComplete(), -1);
    data.coinsCollected.Add("a", false);
    data.coinsCollected.Add("b", true);
    data.coinsCollected.Add("c", false);
    EXPECT_EQ(data.GetPercentageComplete(), 33);
    // Adding an existing key replaces its value, so there are still three coins: one of three gave
    // 33, two of three give 66, both cut down and not rounded.
    data.coinsCollected.Add("a", true);
    EXPECT_EQ(data.GetPercentageComplete(), 66);
}

TEST(GameDataTest, WritesMembersInFileOrder) {
    GameData data;
    data.coinsCollected.Add("coin", true);
    // OrderedJson keeps members in the order of the text, so walking the document shows the order
    // in which they were written.
    const OrderedJson doc = OrderedJson::parse(ToProfileText(data));
    std::vector<std::string> members;
    for (auto it = doc.begin(); it != doc.end(); ++it) members.push_back(it.key());
    EXPECT_EQ(members, (std::vector<std::string>{"lastUpdated", "deathCount", "playerPosition", "coinsCollected",
                                                 "playerAttributesData"}));
    EXPECT_EQ(doc["playerPosition"].dump(), R"({"x":0.0,"y":0.0,"z":0.0})");
    // A dictionary is stored as two parallel lists, where the position ties a key to its value.
    EXPECT_EQ(doc["coinsCollected"].dump(), R"({"keys":["coin"],"values":[true]})");
    EXPECT_EQ(doc["playerAttributesData"].dump(), R"({"selrializableCarData":[]})");
}

// Names are compared letter by letter, unusual spellings included. A saved file holds exactly
// these names, so renaming one here would leave the old member unrecognised on load. The adjacent
// literals join into a single string.
TEST(GameDataTest, CarRecordsKeepTheirMemberNamesAndOrder) {
    const OrderedJson doc = OrderedJson::parse(ToProfileText(testing::SampleProfile(1)));
    EXPECT_EQ(doc["playerAttributesData"]["selrializableCarData"][0].dump(),
              R"({"ID":5,"mainMaterial":{"materialIndex":2,"colorString":"FF8000FF"},)"
              R"("decalColorString":"FFFFFF80","decalIndex":0,)"
              R"("accersoriesParts":[{"pointIndex":0,"meshIndex":2},{"pointIndex":3,"meshIndex":1}],)"
              R"("frontWheels":{"TyreNameIndex":2,"TyreTypeIndex":0,"TyreMeshIndex":4},)"
              R"("rearWheels":{"TyreNameIndex":2,"TyreTypeIndex":1,"TyreMeshIndex":-1}})");
}

TEST(GameDataTest, TextReadsBackEqual) {
    const GameData data = testing::SampleProfile(7);
    EXPECT_EQ(FromProfileText<GameData>(ToProfileText(data)), data);
}

TEST(GameDataTest, MissingMembersKeepStartValuesAndUnknownOnesSurviveASave) {
    const GameData data = FromProfileText<GameData>(R"({"deathCount": 4, "futureMember": [1, 2]})");
    EXPECT_EQ(data.deathCount, 4);
    EXPECT_EQ(data.coinsCollected.size(), 0u);
    // Members of a later version of the game, at every level that has them, are written back as read.
    const std::string text = R"({"deathCount": 4, "futureMember": [1, 2], "playerAttributesData": )"
                             R"({"garageVersion": "2", "selrializableCarData": [{"ID": 3, "spoiler": {"h": 0.5}}]}})";
    // Text is read into a record and written again, so the unknown members have to travel inside
    // the record at each of the three levels.
    const OrderedJson saved = OrderedJson::parse(ToProfileText(FromProfileText<GameData>(text)));
    EXPECT_EQ(saved["futureMember"], OrderedJson::parse("[1, 2]"));
    EXPECT_EQ(saved["playerAttributesData"]["garageVersion"], "2");
    EXPECT_EQ(saved["playerAttributesData"]["selrializableCarData"][0]["spoiler"]["h"], 0.5);
    EXPECT_EQ(FromProfileText<GameData>(saved.dump()), FromProfileText<GameData>(text));
    // A car with nothing but an ID gets -1 as its decal index, so a missing member is not simply
    // read as zero.
    EXPECT_EQ(FromProfileText<GameData>(R"({"playerAttributesData": {"selrializableCarData": [{"ID": 3}]}})")
                  .playerAttributesData.selrializableCarData.at(0)
                  .decalIndex,
              -1);
}

TEST(GameDataTest, DamagedValuesAreFailuresThatNameTheMember) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // Each fault is a piece of the expected message, with the path to the member where one
    // applies. The limits are chosen by type: 4294967296 is 2^32 and does not fit 32 bits,
    // 18446744073709551615 is 2^64-1 and exceeds a signed 64-bit number, and 1e300 fits a double
    // but not a float.
    const Case cases[] = {
        {"{\"lastUpdated\": 1,", "parse error"},
        {"[1, 2]", "the profile: expected an object"},
        {R"({"deathCount": "three"})", "deathCount: expected an integer, found string"},
        {R"({"deathCount": 4294967296})", "deathCount: 4294967296 is out of range"},
        {R"({"deathCount": 2.5})", "deathCount: expected an integer"},
        {R"({"lastUpdated": -7024444e444})", "number overflow"},
        {R"({"lastUpdated": 18446744073709551615})", "lastUpdated: 18446744073709551615 is out of range"},
        {R"({"playerPosition": {"x": 1e300}})", "playerPosition.x: expected a number in range"},
        {R"({"coinsCollected": {"keys": ["a"], "values": [1]}})", "coinsCollected.values[0]: expected true or false"},
        {R"({"playerAttributesData": {"selrializableCarData": [{"ID": 1}, {"frontWheels": []}]}})",
         "playerAttributesData.selrializableCarData[1].frontWheels: expected an object, found array"},
    };
    for (const Case& c : cases) {
        try {
            (void)FromProfileText<GameData>(c.text);
            // Reached when no exception was thrown. It records a failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << c.text << " was read";
        } catch (const ProfileFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << c.text << " gave: " << e.what();
        }
    }
}

TEST(SerializableDictionaryTest, ListsOfUnequalLengthAreReportedAndTheCommonPairsKept) {
    Log::SetConsole(false);
    Log::ResetCapture();
    const GameData data =
        FromProfileText<GameData>(R"({"coinsCollected": {"keys": ["a", "b", "c"], "values": [true, false]}})");
    EXPECT_TRUE(
        Log::Contains("Tried to deserialize a SerializableDictionary, but the amount of keys (3) does not "
                      "match the number of values (2) which indicates that something went wrong",
                      LogLevel::Error));
    ASSERT_EQ(data.coinsCollected.size(), 2u);
    EXPECT_EQ(*data.coinsCollected.TryGetValue("a"), true);
    EXPECT_EQ(*data.coinsCollected.TryGetValue("b"), false);
    EXPECT_FALSE(data.coinsCollected.ContainsKey("c"));
    Log::SetConsole(true);
}

TEST(SerializableDictionaryTest, KeepsTheOrderOfAdditionAcrossReplaceAndRemove) {
    SerializableDictionary<std::string, bool> d;
    d.Add("x", false);
    d.Add("y", true);
    // Replacing keeps the place of "x" in front; removing it and adding it again below moves it
    // behind "y".
    d.Add("x", true);
    EXPECT_EQ(d.ToProfileJson().dump(), R"({"keys":["x","y"],"values":[true,true]})");
    d.Remove("x");
    d.Add("x", false);
    EXPECT_EQ(d.ToProfileJson().dump(), R"({"keys":["y","x"],"values":[true,false]})");
}

TEST(TickDateTest, StoresLocalMomentsAsUtcTicksWithTheLocalMark) {
    using namespace std::chrono;
    // 2024-03-01 12:00:00 UTC
    const system_clock::time_point moment = sys_days{year{2024} / 3 / 1} + hours{12};
    const std::int64_t stored = TickDate::ToBinary(moment);
    EXPECT_LT(stored, 0);
    // Ticks are 100 nanoseconds counted from the start of year 1. That is 738945 days of
    // 864000000000 ticks, 638448480000000000, plus 432000000000 for the twelve hours.
    EXPECT_EQ(TickDate::UtcTicks(stored), 638448912000000000LL);
    EXPECT_EQ(TickDate::UtcTicks(TickDate::ToBinary(sys_days{year{1970} / 1 / 1})), TickDate::kUnixEpochTicks);
    // Values without the local mark are taken as they stand.
    EXPECT_EQ(TickDate::UtcTicks(638448912000000000LL), 638448912000000000LL);
    EXPECT_GT(TickDate::UtcTicks(TickDate::Now()), TickDate::UtcTicks(stored));
}

}  // namespace
}  // namespace tricircuit
