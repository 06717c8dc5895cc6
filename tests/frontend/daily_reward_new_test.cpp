/*
 * Sets the clock to chosen moments and checks when two daily rewards offer their panel, what they
 * pay and what they store. The menu tests hand the moment to OpenMenu and press the panel's
 * buttons; the DailyReward1t tests build a small scene and their own clock in Open(). Both rewards
 * keep their moment under the same LastDateTime key, but the menu's leaves an existing value alone
 * when it offers, while the other overwrites it. Opening again with a later moment plays the part
 * of time passing, as the preferences carry over.
 */
#include "frontend/daily_reward_new.hpp"

#include "frontend/daily_reward_1t.hpp"

#include <gtest/gtest.h>

#include "frontend/menu_fixture.hpp"

namespace tricircuit::testing {
namespace {

const std::string kPanel = "Canvas/Popups/DailyRewardPanel";

// The two moments are written differently: the stored one as the preference holds it, with a space
// between date and time, the current one with a T for the clock.
struct DateCase {
    const char* stored;
    const char* now;
    bool offered;
};

class DailyRewardDates : public MenuTest, public ::testing::WithParamInterface<DateCase> {};

// The reward is offered on any later calendar day. Comparing only the days of the month would never
// offer it again after a claim on the 31st, and would hold it back for weeks after one late in a month.
TEST_P(DailyRewardDates, OfferedOnALaterDay) {
    const DateCase c = GetParam();
    // Stored before the menu opens, because opening it runs the check.
    Engine().prefs.SetString("LastDateTime", c.stored);
    OpenMenu(c.now);
    EXPECT_EQ(Active(kPanel), c.offered) << c.stored << " -> " << c.now;
    EXPECT_EQ(Engine().prefs.GetString("LastDateTime"), c.stored) << "the check never stores the moment";
}

// Calendar days count, not elapsed hours: 23:59 to 00:01 is two minutes and offers, 08:00 to 23:00
// is fifteen hours and does not. In the last case the clock stands a day before the stored moment,
// and nothing is offered.
INSTANTIATE_TEST_SUITE_P(Dates, DailyRewardDates,
                         ::testing::Values(DateCase{"2026-03-10 08:00:00", "2026-03-10T23:00:00", false},
                                           DateCase{"2026-03-10 23:59:00", "2026-03-11T00:01:00", true},
                                           DateCase{"2026-03-31 12:00:00", "2026-04-01T12:00:00", true},
                                           DateCase{"2026-03-31 12:00:00", "2026-05-17T12:00:00", true},
                                           DateCase{"2026-03-20 12:00:00", "2026-04-05T12:00:00", true},
                                           DateCase{"2026-12-31 12:00:00", "2027-01-01T09:00:00", true},
                                           DateCase{"2026-03-20 12:00:00", "2026-03-19T12:00:00", false}));

TEST_F(MenuTest, FirstRunOffersTheRewardAndClaimingPaysAndStoresTheMoment) {
    OpenMenu("2026-06-01T10:00:00");
    EXPECT_TRUE(Active(kPanel));
    EXPECT_EQ(Engine().prefs.GetString("LastDateTime"), "2026-06-01 10:00:00") << "written at once";
    ASSERT_TRUE(Press(kPanel + "/Box/ClaimButton"));
    // 500 starting coins plus the reward of 100.
    EXPECT_EQ(Engine().prefs.GetInt("Coins"), 500 + 100);
    EXPECT_FALSE(Active(kPanel));
    OpenMenu("2026-06-01T18:00:00");
    EXPECT_FALSE(Active(kPanel)) << "claimed today";
}

TEST_F(MenuTest, DoubleRewardPaysTwiceButLeavesTheRewardDue) {
    Engine().prefs.SetString("LastDateTime", "2026-05-31 10:00:00");
    OpenMenu("2026-06-01T10:00:00");
    ASSERT_TRUE(Active(kPanel));
    // Pressed before a video is ready, the button opens the notice and pays nothing.
    ASSERT_TRUE(Press(kPanel + "/Box/DoubleButton"));
    EXPECT_TRUE(Active("Canvas/Popups/AdNotAvailable")) << "no video loaded yet";
    EXPECT_EQ(Engine().prefs.GetInt("Coins"), 500);
    OpenMenu("2026-06-01T10:05:00");
    AwaitAdverts();
    ASSERT_TRUE(Press(kPanel + "/Box/DoubleButton"));
    // Just past the length of the video, so that its reward has been paid.
    Seconds(adSettings.rewardedSeconds + 0.2);
    EXPECT_EQ(Engine().prefs.GetInt("Coins"), 500 + 200);
    // Still yesterday's moment, which is why the panel returns at 10:30.
    EXPECT_EQ(Engine().prefs.GetString("LastDateTime"), "2026-05-31 10:00:00");
    OpenMenu("2026-06-01T10:30:00");
    EXPECT_TRUE(Active(kPanel)) << "offered again the same day until a claim stores the moment";
}

TEST_F(MenuTest, AStoredMomentThatDoesNotParseIsReported) {
    Engine().prefs.SetString("LastDateTime", "Thursday");
    OpenMenu();
    EXPECT_TRUE(engine::Log::Contains("DailyTimeIssue", engine::LogLevel::Warning));
}

// The claim-counting daily reward: it stores the moment when it offers the panel, and a claim counts.
class DailyReward1tTest : public GameTest<> {
protected:
    void TearDown() override {
        // The fixture owns the clock and the engine is handed only a pointer, so it is
        // unregistered before it is destroyed. It is null if a test never called Open().
        if (clock) Engine().RemoveSubsystem(clock.get());
        GameTest<>::TearDown();
    }
    void Open(const std::string& now) {
        // The assignment below destroys the previous clock, so the engine has to let go of it
        // first.
        if (clock) Engine().RemoveSubsystem(clock.get());
        clock = std::make_unique<engine::Clock>(*engine::Clock::Parse(now));
        Engine().AddSubsystem(clock.get());
        ASSERT_TRUE(LoadText(R"({"objects": [{"name": "Panel"},
            {"name": "Daily", "components": [{"type": "DailyReward1t", "DailyRwdPanel": "Panel"}]}]})"));
        Frames(1);
    }
    // Each Open() loads a scene that contains the panel, so a lookup that finds nothing is read as
    // hidden.
    bool PanelShown() { return Engine().Find("Panel") != nullptr; }
    std::unique_ptr<engine::Clock> clock;
};

TEST_F(DailyReward1tTest, FirstRunStoresTheMomentAndLaterDaysOfferOneClaimEach) {
    Open("2026-03-31T20:00:00");
    EXPECT_EQ(Engine().prefs.GetString("LastDateTime"), "2026-03-31 20:00:00") << "first run: stored at once";
    EXPECT_TRUE(PanelShown()) << "the panel keeps its designer state";
    Open("2026-03-31T22:00:00");
    EXPECT_FALSE(PanelShown()) << "same day";
    Open("2026-04-01T08:00:00");
    ASSERT_TRUE(PanelShown()) << "the next day, though its day number is smaller";
    EXPECT_EQ(Engine().prefs.GetString("LastDateTime"), "2026-04-01 08:00:00") << "stored when offered";
    // This claim raises UnlockedLevels from nothing to 1.
    DailyReward1t::ins->ClaimDailyReward();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Engine().prefs.GetInt("UnlockedLevels"), 1);
    // The offer at 08:00 already stored this date, so even an unclaimed one would not come back
    // today.
    Open("2026-04-01T09:00:00");
    EXPECT_FALSE(PanelShown()) << "one offer a day, claimed or not";
}

}  // namespace
}  // namespace tricircuit::testing
