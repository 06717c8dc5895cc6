/*
 * Runs the tracker and listener components against a service that writes events to a file and
 * against one that is unavailable, then reads the file back to see what got through. Events go to
 * the tracker directly or by way of the listener, and the tracker drops them until its start-up
 * check has found the service available. The engine tests therefore install a service first, load
 * the scene and then run frames. The shortening of the token is checked without an engine.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/analytics/local_analytics.hpp"
#include "platform/services/analytics/null_analytics.hpp"
#include "services/analytics_listener.hpp"
#include "services/analytics_tracker.hpp"
#include "support/game_fixture.hpp"

namespace tricircuit::testing {
namespace {

constexpr const char* kScene = R"({"objects": [
    {"name": "AnalyticsTracker", "components": [{"type": "AnalyticsTracker"}]},
    {"name": "Listener", "components": [{"type": "AnalyticsListener"}]}]})";

class AnalyticsTest : public GameTest<> {
protected:
    // The fixture keeps ownership and the engine gets a plain pointer. Call this before loading
    // the scene, so that the tracker's check finds the service.
    void Install(std::unique_ptr<engine::AnalyticsService> s) {
        service = std::move(s);
        Engine().AddSubsystem(service.get());
    }
    // The engine goes first because it still points to the service.
    void TearDown() override {
        engine_.reset();
        service.reset();
        EngineTest::TearDown();
    }
    // A file that does not exist gives an empty list and no error, which the test of the
    // unavailable service relies on.
    std::vector<nlohmann::json> Lines() {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dataDir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::unique_ptr<engine::AnalyticsService> service;
};

// The start-up check answers at the next frame: an event logged before it is dropped, later ones are
// written with their UTC time.
TEST_F(AnalyticsTest, EventsBeforeTheCheckAnswersAreDropped) {
    Install(std::make_unique<engine::LocalAnalytics>(dataDir));
    ASSERT_TRUE(LoadText(kScene));
    AnalyticsTracker::Instance->LogEvent("TooEarly");
    EXPECT_FALSE(AnalyticsTracker::Instance->analyticsInitialized);
    Frames(1);
    ASSERT_TRUE(AnalyticsTracker::Instance->analyticsInitialized);
    EXPECT_EQ(AnalyticsTracker::Instance->dependencyStatus, engine::DependencyStatus::Available);
    AnalyticsListener::AnalyticsListener_ins->MenuOpend("Garage");
    // An empty name is not refused: the event is written with what remains, here "_Opened".
    AnalyticsListener::AnalyticsListener_ins->MenuOpend("");
    AnalyticsListener::AnalyticsListener_ins->EnvionmentSelected("");
    AnalyticsListener::AnalyticsListener_ins->RateUs_Panel_Yes_BtnClick();
    AnalyticsTracker::Instance->LogEvent("ad_impression", {{"ad_platform", "local"}});
    const auto lines = Lines();
    std::vector<std::string> events;
    for (const auto& l : lines) events.push_back(l["event"]);
    EXPECT_EQ(events, (std::vector<std::string>{"Garage_Opened", "_Opened", "Environment_Selected",
                                                "GameOver_RateUs_Panel_Rate_BtnClick", "ad_impression"}));
    ASSERT_FALSE(lines.empty());
    const std::string time = lines.back()["time"];
    // 24 characters fit a date, a T, a time to the millisecond and the closing Z: 10 + 1 + 12 + 1.
    EXPECT_EQ(time.size(), 24u) << time;
    EXPECT_EQ(time.back(), 'Z');
    EXPECT_EQ(lines.back()["params"]["ad_platform"], "local");
    EXPECT_FALSE(lines.front().contains("params")) << "events without parameters have no \"params\"";
}

TEST_F(AnalyticsTest, AnUnavailableServiceDropsEverythingForTheRun) {
    Install(std::make_unique<engine::NullAnalytics>());
    ASSERT_TRUE(LoadText(kScene));
    // The local service answers within one frame, so three leave room for the check to settle
    // before the state is read.
    Frames(3);
    EXPECT_FALSE(AnalyticsTracker::Instance->analyticsInitialized);
    EXPECT_EQ(AnalyticsTracker::Instance->dependencyStatus, engine::DependencyStatus::Unavailable);
    AnalyticsTracker::Instance->LogEvent("Lost");
    EXPECT_TRUE(Lines().empty());
}

// A registration token is a credential: the log shows only its first characters.
TEST(AnalyticsTokenTest, TheTokenIsLoggedShortened) {
    const std::string line = AnalyticsTracker::TokenLogLine("0123456789abcdef0123456789abcdef");
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the line.
    EXPECT_EQ(line.rfind("Received Registration Token: 012345", 0), 0u) << line;
    // The token repeats its 16 characters, so this text follows the six shown ones and also ends
    // the token; finding neither proves that the rest was cut.
    EXPECT_EQ(line.find("6789abcdef"), std::string::npos) << line;
}

}  // namespace
}  // namespace tricircuit::testing
