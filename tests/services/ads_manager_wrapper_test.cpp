/*
 * Plays advert sequences against a headless ad service inside the engine, from initialisation and
 * loading to showing, closing, paying the reward and writing the reports. Start installs the
 * services, then loads the scene with the wrapper, and AwaitLoads lets time pass until adverts are
 * ready. Tests change the settings before Start, because Start builds the service from them. The
 * last two put a GameManager beside the wrapper to check how adverts and the pause affect each
 * other.
 */
#include "services/ads_manager_wrapper.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/input/input_system.hpp"
#include "platform/services/ads/ad_service.hpp"
#include "platform/services/analytics/local_analytics.hpp"
#include "platform/services/clock/clock.hpp"
#include "race/game_manager.hpp"
#include "support/game_fixture.hpp"

namespace tricircuit::testing {
namespace {

using engine::AdFormat;

// The tests repeat these ids: "video" must come back as the ad unit in the revenue reports, and
// "inter" is asked for by name.
constexpr const char* kScene = R"({"objects": [
  {"name": "Ads", "components": [{"type": "AdsManagerWrapper", "InterID": "inter", "RewardedID": "video",
   "BannerID": "banner", "RectBannerID": "mrec", "AppOpenID": "open"}]},
  {"name": "AnalyticsTracker", "components": [{"type": "AnalyticsTracker"}]}]})";

class AdsManagerWrapperTest : public GameTest<> {
protected:
    void SetUp() override {
        GameTest<>::SetUp();
        // This is static and outlives a test, so an advert shown in an earlier one could otherwise
        // hold back an app-open in the next.
        AdsManagerWrapper::Time1ForAds = std::chrono::system_clock::time_point::min();
        // Adverts end after their own running time by default. The race tests turn this off to
        // keep an advert on screen until they close it.
        settings.closeByItself = true;
    }
    // The fixture owns the services and gave the engine plain pointers to them. The ad service and
    // clock are taken out first, and the engine goes before the analytics it still points to is
    // freed. Without Start nothing was added, hence the flag.
    void TearDown() override {
        if (installed) {
            Engine().RemoveSubsystem(service.get());
            Engine().RemoveSubsystem(clock.get());
        }
        engine_.reset();
        analytics.reset();
        GameTest<>::TearDown();
    }
    // The services go in before the scene is loaded, and Instance is read after it, since the
    // scene creates the wrapper. Passing false leaves out the call to initialize, for the state
    // before initialisation.
    AdsManagerWrapper& Start(bool initialise = true, const std::string& scene = kScene) {
        service = std::make_unique<engine::AdService>(settings);
        // A fixed starting time keeps the run independent of the machine's own date.
        clock = std::make_unique<engine::Clock>(*engine::Clock::Parse("2026-12-24T12:00:00"));
        Engine().AddSubsystem(service.get());
        Engine().AddSubsystem(clock.get());
        analytics = std::make_unique<engine::LocalAnalytics>(dataDir);
        Engine().AddSubsystem(analytics.get());
        installed = true;
        EXPECT_TRUE(LoadText(scene));
        AdsManagerWrapper* ads = AdsManagerWrapper::Instance;
        if (initialise) ads->initialize(true);
        Frames(2);
        return *ads;
    }
    // Enough real time for the loads requested at initialisation to finish.
    void AwaitLoads() { Seconds(settings.loadLatency + 0.1); }

    engine::AdServiceSettings settings;
    std::unique_ptr<engine::AdService> service;
    std::unique_ptr<engine::Clock> clock;
    std::unique_ptr<engine::AnalyticsService> analytics;
    bool installed = false;
};

TEST_F(AdsManagerWrapperTest, RewardedButtonBeforeInitialisationDoesNothing) {
    AdsManagerWrapper& ads = Start(false);
    int paid = 0;
    ads.ShowRewardedVideo([&] { ++paid; });
    // The long wait shows that the early press is not kept and paid later.
    Seconds(10.0);
    EXPECT_FALSE(ads.InitSucceded);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_EQ(service->loadsRequested(AdFormat::Rewarded), 0) << "no load is requested before initialisation";
    EXPECT_EQ(paid, 0);
}

TEST_F(AdsManagerWrapperTest, VideoPaysInTheFrameLoopAndReportsItsRevenue) {
    AdsManagerWrapper& ads = Start();
    ASSERT_TRUE(ads.InitSucceded);
    AwaitLoads();
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    int paid = 0;
    ads.ShowRewardedVideo([&] { ++paid; });
    EXPECT_TRUE(service->showing());
    EXPECT_EQ(paid, 0) << "nothing is paid before the video has played";
    // The extra 0.2 s leaves frames for the advert to close and for the frame loop to find the
    // reward and pay it.
    Seconds(settings.rewardedSeconds + 0.2);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(service->showing()) << "the headless advert closes itself";
    AwaitLoads();
    EXPECT_TRUE(ads.IsRewardedVideoAvailable()) << "a closed video is followed by a new load";

    std::ifstream in(dataDir / "attribution.jsonl");
    std::string line;
    // The file holds one JSON object per line, and the video's revenue is expected in the first.
    ASSERT_TRUE(std::getline(in, line));
    const auto report = nlohmann::json::parse(line);
    EXPECT_EQ(report["currency"], "USD");
    EXPECT_EQ(report["parameters"]["ad_type"], "REWARDED");
    EXPECT_EQ(report["parameters"]["ad_unit"], "video");
    EXPECT_EQ(report["parameters"]["placement"], "place");

    // The same impression reaches the analytics sink with its six parameters, in order.
    std::ifstream events(dataDir / "analytics.jsonl");
    // The ordered type keeps the keys as they stand in the file. Plain json sorts them by name,
    // and the comparison of their order below would mean nothing.
    nlohmann::ordered_json impression;
    // Null doubles as "not found yet", so the first impression is kept and later ones are passed
    // over.
    for (std::string l; std::getline(events, l);)
        if (auto e = nlohmann::ordered_json::parse(l); e["event"] == "ad_impression" && impression.is_null())
            impression = e;
    ASSERT_FALSE(impression.is_null()) << "no ad_impression event";
    std::vector<std::string> names;
    for (const auto& [name, value] : impression["params"].items()) names.push_back(name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    const auto& params = impression["params"];
    EXPECT_EQ(params["ad_platform"], engine::AdService::kMediationName);
    EXPECT_EQ(params["ad_unit_name"], "video");
    EXPECT_EQ(params["ad_format"], "REWARDED");
    EXPECT_TRUE(params["value"].is_number_float()) << params["value"];
    EXPECT_GT(params["value"].get<double>(), 0.0);
    EXPECT_EQ(params["currency"], "USD");
    EXPECT_FALSE(params["ad_source"].get<std::string>().empty());
}

TEST_F(AdsManagerWrapperTest, RewardReportsBeforeOneFramesCheckPayOnce) {
    AdsManagerWrapper& ads = Start();
    int paid = 0;
    ads.RewardHandle = [&] { ++paid; };
    // The report only marks that a reward is due, and the frame loop pays it. Two reports before
    // one frame therefore merge into one payment; the two that follow, each with a frame of its
    // own, bring the total to 3. The handle stays set after paying.
    service->onRewardReceived("video");
    service->onRewardReceived("video");
    Frames(1);
    EXPECT_EQ(paid, 1);
    service->onRewardReceived("video");
    Frames(1);
    service->onRewardReceived("video");
    Frames(1);
    EXPECT_EQ(paid, 3) << "reports handled in different frames pay each time";
}

TEST_F(AdsManagerWrapperTest, PressWithoutAReadyVideoLoadsOneAndTheNextPressPaysItsOwnCallback) {
    // Start runs just two frames after initialising, so with two seconds of latency the video is
    // still loading at the first press.
    settings.loadLatency = 2.0f;
    AdsManagerWrapper& ads = Start();
    int first = 0, second = 0;
    ads.ShowRewardedVideo([&] { ++first; });
    EXPECT_FALSE(service->showing());
    EXPECT_EQ(service->loadsRequested(AdFormat::Rewarded), 2) << "initialisation's load and this press's";
    AwaitLoads();
    // The second press puts its callback in place of the first one, which is dropped unpaid.
    ads.ShowRewardedVideo([&] { ++second; });
    Seconds(settings.rewardedSeconds + 0.2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsManagerWrapperTest, AnEmptyFillRateNeverBringsAnAdvert) {
    settings.fillRate = 0.0f;
    AdsManagerWrapper& ads = Start();
    AwaitLoads();
    ads.ShowInterstitial();
    // The second wait gives a load requested by the press time to finish too.
    AwaitLoads();
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_FALSE(service->IsReady(AdFormat::Interstitial, "inter"));
    EXPECT_FALSE(service->showing());
}

TEST_F(AdsManagerWrapperTest, AppOpenOnReturnAtMostEveryThirtySeconds) {
    settings.appOpenSeconds = 1.0f;
    Start();
    AwaitLoads();
    const double start = Time().unscaledTime;
    // Returns to the game at a moment (s after the first return) and tells whether an app-open showed;
    // the advert then closes and the next one loads.
    auto returnAt = [&](double at) {
        // Moments count from the shared start and not from the previous return, so this waits just
        // for what is left.
        Seconds(start + at - Time().unscaledTime);
        Engine().SetApplicationPaused(true);
        Engine().SetApplicationPaused(false);
        // Read before another frame runs, so the advert has to open within the resume call itself.
        const bool shown = service->showing() && service->shownFormat() == AdFormat::AppOpen;
        // The next advert must be loaded before the next return, or a refusal could simply mean
        // that none was ready.
        Seconds(settings.appOpenSeconds + settings.loadLatency + 0.2);
        return shown;
    };
    EXPECT_TRUE(returnAt(0.0)) << "the first return after launch qualifies";
    EXPECT_FALSE(returnAt(20.0)) << "20 s after the last one";
    // The refused return at 20 s does not restart the interval: this one comes 11 s after it but
    // 31 s after the last advert shown.
    EXPECT_TRUE(returnAt(31.0)) << "31 s after the last one";
}

// The race's two interstitials: the result panel's first showing and the pause button (which also puts
// the banner back at the top centre).
TEST_F(AdsManagerWrapperTest, ResultPanelAndPauseOfferAnInterstitial) {
    const std::string scene = R"({"objects": [
  {"name": "Ads", "components": [{"type": "AdsManagerWrapper", "InterID": "inter", "RewardedID": "video",
   "BannerID": "banner", "RectBannerID": "mrec", "AppOpenID": "open"}]},
  {"name": "GameManager", "components": [{"type": "GameManager", "pausePanel": "Pause"}]},
  {"name": "Pause", "active": false},
  {"name": "Result", "active": false, "components": [{"type": "RaceCompleteFunctions"}]}]})";
    settings.closeByItself = false;
    Start(true, scene);
    AwaitLoads();
    ASSERT_FALSE(service->showing());
    // The panel starts inactive, so this is its first showing.
    Engine().activeScene()->Find("Result")->SetActive(true);
    Frames(1);
    EXPECT_TRUE(service->showing() && service->shownFormat() == AdFormat::Interstitial) << "the result panel shows one";
    service->CloseShown();
    AwaitLoads();
    GameManager::instance->OnPause(true);
    EXPECT_TRUE(service->showing() && service->shownFormat() == AdFormat::Interstitial) << "pausing shows one";
    EXPECT_TRUE(service->BannerVisible(AdFormat::Banner));
    service->CloseShown();
    // Another interstitial gets time to load before the race resumes, so that showing none is not
    // just a lack of adverts.
    AwaitLoads();
    GameManager::instance->OnPause(false);
    EXPECT_FALSE(service->showing()) << "resuming shows none";
}

// The pause key does not resume the race under the pause's interstitial; once it is closed it does.
TEST_F(AdsManagerWrapperTest, ThePauseKeyWaitsWhileAnInterstitialCoversTheRace) {
    const std::string scene = R"({"objects": [
  {"name": "Ads", "components": [{"type": "AdsManagerWrapper", "InterID": "inter", "RewardedID": "video",
   "BannerID": "banner", "RectBannerID": "mrec", "AppOpenID": "open"}]},
  {"name": "GameManager", "components": [{"type": "GameManager", "pausePanel": "Pause"}]},
  {"name": "Pause", "active": false}]})";
    engine::InputSystem input{engine::InputSystem::Options{}};
    Engine().AddSubsystem(&input);
    settings.closeByItself = false;
    Start(true, scene);
    AwaitLoads();
    GameManager::instance->OnPause(true);
    ASSERT_TRUE(service->showing());
    // The key is down for one frame and up for the next, so that a second tap counts as a new
    // press.
    auto tap = [&] {
        input.SetKey("p", true);
        Frames(1);
        input.SetKey("p", false);
        Frames(1);
    };
    tap();
    EXPECT_TRUE(GameManager::instance->isPause) << "still paused under the advert";
    service->CloseShown();
    Frames(1);
    tap();
    EXPECT_FALSE(GameManager::instance->isPause);
    // The input system is local to this test and is gone before TearDown runs, so the engine must
    // let go of it here.
    Engine().RemoveSubsystem(&input);
}

}  // namespace
}  // namespace tricircuit::testing
