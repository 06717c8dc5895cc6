/*
 * Checks fixed moments through the static parsing, formatting and date splitting, then a clock
 * registered with the engine, whose calendar must move with the stepped frames even while game
 * time stands still.
 */
#include "platform/services/clock/clock.hpp"

#include <gtest/gtest.h>

#include "support/engine_fixture.hpp"

namespace tricircuit::testing {
namespace {

using engine::Clock;

TEST(ClockTest, ParsesFormatsAndSplitsMoments) {
    const auto moment = Clock::Parse("2026-02-28T23:59:30");
    ASSERT_TRUE(moment);
    EXPECT_EQ(Clock::Format(*moment), "2026-02-28 23:59:30");
    EXPECT_EQ(Clock::Parse("2026-02-28 23:59:30"), moment) << "the stored form reads back";
    // 31 seconds after 23:59:30 is 00:00:01 the next day, and 2026 has no 29 February, so the date
    // is 1 March.
    const auto next = Clock::Date(*moment + std::chrono::seconds(31));
    EXPECT_EQ(next.year, 2026);
    EXPECT_EQ(next.month, 3);
    EXPECT_EQ(next.day, 1);
    EXPECT_EQ(Clock::Date(*Clock::Parse("1969-12-31T23:00:00")).day, 31) << "moments before 1970";
    for (const char* bad : {"", "2026-02-29T00:00:00", "2026-13-01T00:00:00", "2026-01-01T24:00:00", "2026-01-01",
                            "2026-01-01T00:00:00Z", "tomorrow"})
        EXPECT_FALSE(Clock::Parse(bad)) << bad;
}

class ClockEngineTest : public EngineTest {};

TEST_F(ClockEngineTest, AFixedStartAdvancesWithTheEnginesRealTime) {
    Clock clock(*Clock::Parse("2026-12-31T23:59:50"));
    Engine().AddSubsystem(&clock);
    Time().timeScale = 0.0f;  // paused games still see the calendar move
    Seconds(12.0);
    EXPECT_EQ(Clock::Format(Clock::Of(&Engine()).UtcNow()), "2027-01-01 00:00:02");
    EXPECT_EQ(Clock::Of(&Engine()).LocalNow(), Clock::Of(&Engine()).UtcNow());
    // The engine was given the address of a local, so it is taken out before the clock goes out of
    // scope.
    Engine().RemoveSubsystem(&clock);
}

}  // namespace
}  // namespace tricircuit::testing
