/*
 * Connects the game to the engine's AdService through a single wrapper that survives scene
 * changes. Calling initialize hands over the settings and starts the service; its completion
 * callback sets InitSucceded, requests the first adverts and hooks up the remaining callbacks.
 * Until then the Show and Hide methods return without effect. Rewards travel from the service
 * callback through a flag to Update, which runs the caller's handler.
 */
#include "services/ads_manager_wrapper.hpp"

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/ads/attribution_log.hpp"
#include "platform/services/clock/clock.hpp"
#include "services/analytics_tracker.hpp"

namespace tricircuit {

AdsManagerWrapper* AdsManagerWrapper::Instance = nullptr;
// The minimum value means that no app-open advert has been attempted yet. Being static, the time
// outlives any one wrapper.
std::chrono::system_clock::time_point AdsManagerWrapper::Time1ForAds = std::chrono::system_clock::time_point::min();

using engine::AdFormat;

void AdsManagerWrapper::DeclareFields(engine::FieldSet& f) {
    f("SdkKey", SdkKey)("InterID", InterID)("RewardedID", RewardedID)("BannerID", BannerID);
    f("RectBannerID", RectBannerID)("AppOpenID", AppOpenID)("TestDevices", TestDevices)("_log", _log);
    f("loadLatency", loadLatency)("fillRate", fillRate);
    f.Operation("ShowInterstitial", &AdsManagerWrapper::ShowInterstitial);
    f.Operation("ShowAppOpen", &AdsManagerWrapper::ShowAppOpen);
    f.Operation("HideBanner", &AdsManagerWrapper::HideBanner);
    f.Operation("HideRectBanner", &AdsManagerWrapper::HideRectBanner);
}

void AdsManagerWrapper::Awake() {
    // A second wrapper, such as one from a reloaded scene, removes itself and leaves the first in
    // charge. The IsAlive check lets a new wrapper take over when Instance points to one already
    // destroyed.
    if (Instance && Instance != this && engine().IsAlive(Instance)) {
        duplicate_ = true;
        engine().Destroy(gameObject());
        return;
    }
    Instance = this;
    gameObject()->DontDestroyOnLoad();
}

void AdsManagerWrapper::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    // A duplicate must not reach the lines below: the callbacks on the service belong to the
    // surviving wrapper, and clearing them would cut it off.
    if (duplicate_) return;
    if (engine::AdService* service = Service()) {
        // These callbacks capture this wrapper, so they are removed before it goes; the service
        // could otherwise call into a destroyed object.
        service->onInitialized = nullptr;
        service->onHidden = nullptr;
        service->onRewardReceived = nullptr;
        service->onRevenuePaid = nullptr;
    }
}

engine::AdService* AdsManagerWrapper::Service() const { return engine().GetSubsystem<engine::AdService>(); }

void AdsManagerWrapper::Log(const std::string& text) {
    engine::Log::Info(text);
    if (_log) _log->SetText(text);
}

void AdsManagerWrapper::initialize(bool agree) {
    engine::AdService* service = Service();
    if (!service) {
        engine::Log::Warning("AdsManagerWrapper: no advert service is installed; adverts stay off");
        return;
    }
    // Consent is granted whatever the caller passes: the start-up scene has shown the consent panel.
    service->SetHasUserConsent(true);
    Log("InitCalled");
    // A negative value keeps the service's own setting, while 0 is passed on as a real value.
    if (loadLatency >= 0.0f) service->settings().loadLatency = loadLatency;
    if (fillRate >= 0.0f) service->settings().fillRate = fillRate;
    // Hooked up before Initialize, so the completion is caught however soon the service reports
    // it.
    service->onInitialized = [this] { OnInitialized(); };
    service->SetSdkKey(SdkKey);
    service->SetTestDeviceAdvertisingIdentifiers(TestDevices);
    service->Initialize();
}

void AdsManagerWrapper::OnInitialized() {
    engine::AdService* service = Service();
    InitSucceded = true;
    Log("InitSuccess");
    service->Load(AdFormat::Interstitial, InterID);
    service->Load(AdFormat::Rewarded, RewardedID);
    service->Load(AdFormat::AppOpen, AppOpenID);
    // Requests the next interstitial or rewarded advert as soon as one closes, so that it has time
    // to load before it is wanted. App-open adverts are left out because ShowAppOpen requests its
    // own replacement.
    service->onHidden = [this](AdFormat format, const std::string& unit) {
        if (engine::AdService* s = Service(); s && (format == AdFormat::Interstitial || format == AdFormat::Rewarded))
            s->Load(format, unit);
    };
    // The payout only raises the flag: the reward runs in the frame loop (Update).
    service->onRewardReceived = [this](const std::string&) { isRewarded = true; };
    service->onRevenuePaid = [this](const std::string& unit, const engine::AdInfo& info) { OnRevenuePaid(unit, info); };
}

void AdsManagerWrapper::Update() {
    if (!isRewarded) return;
    // Lowered before the handler runs, so one payout leads to one call, and a payout arriving
    // during the handler is kept for the next frame.
    isRewarded = false;
    if (RewardHandle) RewardHandle();
}

// When nothing is ready, this call shows no advert and only requests one for a later call.
void AdsManagerWrapper::ShowInterstitial() {
    engine::AdService* service = Service();
    if (!InitSucceded || !service) return;
    if (service->IsReady(AdFormat::Interstitial, InterID)) service->Show(AdFormat::Interstitial, InterID);
    else service->Load(AdFormat::Interstitial, InterID);
}

// The callback is stored only when an advert is ready to show. Otherwise it is dropped and a load
// is requested, with no word to the caller, who can ask IsRewardedVideoAvailable beforehand. The
// stored handler is replaced by the next advert shown.
void AdsManagerWrapper::ShowRewardedVideo(std::function<void()> callback) {
    engine::AdService* service = Service();
    if (!InitSucceded || !service) return;
    if (service->IsReady(AdFormat::Rewarded, RewardedID)) {
        RewardHandle = std::move(callback);
        service->Show(AdFormat::Rewarded, RewardedID);
    } else {
        service->Load(AdFormat::Rewarded, RewardedID);
    }
}

bool AdsManagerWrapper::IsShowingFullScreen() const {
    const engine::AdService* service = Service();
    return service && service->showing();
}

bool AdsManagerWrapper::IsRewardedVideoAvailable() const {
    const engine::AdService* service = Service();
    return InitSucceded && service && service->IsReady(AdFormat::Rewarded, RewardedID);
}

// Runs the whole setup on each call, so the position passed last is the one handed to the service.
void AdsManagerWrapper::ShowBanner(engine::AdPosition position) {
    engine::AdService* service = Service();
    if (!InitSucceded || !service) return;
    service->SetBannerWidth(BannerID, 320.0f);
    service->CreateBanner(AdFormat::Banner, BannerID, position);
    service->SetBannerExtraParameter(BannerID, "adaptive_banner", "false");
    service->ShowBanner(AdFormat::Banner, BannerID);
}

void AdsManagerWrapper::HideBanner() {
    if (engine::AdService* service = Service(); InitSucceded && service)
        service->HideBanner(AdFormat::Banner, BannerID);
}

void AdsManagerWrapper::ShowRectBanner(engine::AdPosition position) {
    engine::AdService* service = Service();
    if (!InitSucceded || !service) return;
    service->CreateBanner(AdFormat::RectBanner, RectBannerID, position);
    service->ShowBanner(AdFormat::RectBanner, RectBannerID);
}

void AdsManagerWrapper::HideRectBanner() {
    if (engine::AdService* service = Service(); InitSucceded && service)
        service->HideBanner(AdFormat::RectBanner, RectBannerID);
}

void AdsManagerWrapper::ShowAppOpen() {
    engine::AdService* service = Service();
    if (!InitSucceded || !service) return;
    if (service->IsReady(AdFormat::AppOpen, AppOpenID)) service->Show(AdFormat::AppOpen, AppOpenID);
    // Requested whether or not an advert was just shown: it either replaces the one used or fills
    // the empty slot for a later resume.
    service->Load(AdFormat::AppOpen, AppOpenID);
}

// Acts on resuming only, and at most once per pacing interval; a gap of exactly
// kAppOpenPacingSeconds is still too short.
void AdsManagerWrapper::OnApplicationPause(bool paused) {
    if (paused || duplicate_) return;
    const auto now = engine::Clock::Of(&engine()).UtcNow();
    // The minimum must be ruled out before subtracting, because now minus the smallest time point
    // overflows. It also lets the first resume through without a wait.
    if (Time1ForAds != std::chrono::system_clock::time_point::min() &&
        now - Time1ForAds <= std::chrono::duration<double>(kAppOpenPacingSeconds))
        return;
    // Stamped before the attempt, so the interval starts again even when no advert was ready to
    // show.
    Time1ForAds = now;
    ShowAppOpen();
}

void AdsManagerWrapper::OnRevenuePaid(const std::string& unit, const engine::AdInfo& info) {
    // The analytics event is sent only once analytics is running, while the attribution report
    // below is made either way.
    if (AnalyticsTracker* analytics = AnalyticsTracker::Instance; analytics && analytics->analyticsInitialized)
        analytics->LogEvent("ad_impression", {{"ad_platform", std::string(engine::AdService::kMediationName)},
                                              {"ad_source", info.networkName},
                                              {"ad_unit_name", info.adUnitIdentifier},
                                              {"ad_format", info.format},
                                              {"value", info.revenue},
                                              {"currency", std::string("USD")}});
    engine::AdRevenueReport report{engine::AdService::kMediationName, "max", info.revenue, "USD", {}};
    report.parameters = {{"country", "US"},           {"ad_unit", unit},
                         {"ad_type", info.format},    {"placement", "place"},
                         {"ecpm_payload", "encrypt"}, {"custom", "foo"},
                         {"custom_2", "bar"},         {engine::AttributionLog::kQuantityKey, "1"}};
    engine::AttributionLog(engine().options().dataDir).TrackAdRevenue(report);
}

}  // namespace tricircuit
