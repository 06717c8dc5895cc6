// Every value of the command line is checked: a bad one stops the program with a message and a non-zero
// exit code before anything runs.
#include "command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/atomic_file.hpp"

namespace tricircuit {
namespace {

// Puts the program name and --headless ahead of the given arguments, so each case runs headless.
// The arguments are taken by value because the parser wants writable char pointers, and this copy
// owns the characters they point to. The exit code starts at zero, so a non-zero one comes from
// the parser.
std::optional<RunOptions> Parse(std::vector<std::string> args, int& exitCode) {
    args.insert(args.begin(), "tricircuit");
    args.insert(args.begin() + 1, "--headless");
    // The pointers are collected after both insertions, since inserting moves the strings and
    // would leave earlier pointers dangling.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    exitCode = 0;
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), exitCode);
}

// A refusal has two signs, and both are checked: no options come back, and the exit code is set.
TEST(CommandLineTest, BadValuesAreRefusedWithANonZeroExit) {
    // Several rows sit just past a limit: the seed 18446744073709551616 is one more than 64
    // unsigned bits hold, and Coins=-2147483649 is one less than a 32-bit int holds. --frames 10
    // and --seconds 1 are refused for standing together. The rows with byte escapes are not valid
    // UTF-8.
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds", "nan"},
        {"--seconds", "inf"},
        {"--seconds", "-1"},
        {"--seconds", "0"},
        {"--seconds", "1e300"},
        {"--frame-time", "nan"},
        {"--frame-time", "0"},
        {"--frame-time", "2"},
        {"--frames", "0"},
        {"--frames", "-3"},
        {"--frames", "1.5"},
        {"--frames", "99999999999999999999999"},
        {"--frames", "10", "--seconds", "1"},
        {"--seed", "-1"},
        {"--seed", "18446744073709551616"},
        {"--seed", "12abc"},
        {"--data-dir", ""},
        {"--report", ""},
        {"--screenshot", ""},
        {"--scene", ""},
        {"--asset-dir", "/nonexistent/assets"},
        {"--set", "NoEquals"},
        {"--set", "=5"},
        {"--set", "Coins=99999999999"},
        {"--set", "Coins=-2147483649"},
        {"--set", "Name=\xff\xfe"},
        {"--set", "\xc3(=1"},
        {"--scene", "Desert\xed\xa0\x80"},
        {"--width", "1e999"},
        {"--ad-fill-rate", "1.5"},
        {"--ad-fill-rate", "nan"},
        {"--ad-load-latency", "-1"},
        {"--ad-load-latency", "nan"},
    };
    for (const auto& args : bad) {
        std::string shown;
        for (const auto& a : args) shown += a + " ";
        // The rows share the two checks below, so the trace tells which command line failed.
        SCOPED_TRACE(shown);
        int exitCode = 0;
        EXPECT_FALSE(Parse(args, exitCode).has_value());
        EXPECT_NE(exitCode, 0);
    }
}

TEST(CommandLineTest, GoodValuesAreTakenExactly) {
    int exitCode = 0;
    // The frame count, the seed and Gems stand exactly on the limits of their types, next to the
    // rows above that lie past them.
    auto o = Parse({"--frames",
                    "9223372036854775807",
                    "--seed",
                    "18446744073709551615",
                    "--frame-time",
                    "0.02",
                    "--set",
                    "Coins=+5",
                    "--set",
                    "Gems=-2147483648",
                    "--set",
                    "Name=Zo\xc3\xab",
                    "--set",
                    "Date=1/2/3",
                    "--set",
                    "Empty=",
                    "--ad-fill-rate",
                    "0",
                    "--ad-load-latency",
                    "2.5"},
                   exitCode);
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(*o->frames, 9223372036854775807L);
    EXPECT_EQ(o->seed, 18446744073709551615ULL);
    EXPECT_FLOAT_EQ(o->frameTime, 0.02f);
    ASSERT_EQ(o->prefs.size(), 5u);
    // A value that reads wholly as an integer is stored as one, with its plus sign accepted; 1/2/3
    // below stays text.
    EXPECT_EQ(o->prefs[0].second, PrefValue(5));
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would give a
    // wider type.
    EXPECT_EQ(o->prefs[1].second, PrefValue(-2147483647 - 1));
    EXPECT_EQ(o->prefs[2].second, PrefValue(std::string("Zo\xc3\xab")));
    EXPECT_EQ(o->prefs[3].second, PrefValue(std::string("1/2/3")));
    EXPECT_EQ(o->prefs[4].second, PrefValue(std::string()));
    EXPECT_EQ(o->dataDir, engine::DefaultDataDirectory()) << "the default data directory only without --data-dir";
    EXPECT_EQ(o->adFillRate, 0.0f);
    EXPECT_EQ(o->adLoadLatency, 2.5f);
}

}  // namespace
}  // namespace tricircuit
