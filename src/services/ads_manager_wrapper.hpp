#pragma once
// The game's one gateway to the advert service: initialises it with consent, keeps an interstitial, a
// rewarded video and an app-open advert loaded, shows banners on request, hands a rewarded video's
// payout to the frame loop through a flag, paces app-open adverts on return to the game and reports every
// impression's revenue to the attribution log. One per game: it survives scene loads and a later copy
// removes itself.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/services/ads/ad_service.hpp"
#include "platform/ui/text.hpp"

namespace tricircuit {

class AdsManagerWrapper : public engine::Component {
public:
    static AdsManagerWrapper* Instance;
    // UTC moment of the last app-open advert shown on return to the game, shared by every copy.
    static std::chrono::system_clock::time_point Time1ForAds;
    static constexpr double kAppOpenPacingSeconds = 30.0;

    // Designer fields (settings of the build)
    std::string SdkKey;
    std::string InterID;
    std::string RewardedID;
    std::string BannerID;
    std::string RectBannerID;
    std::string AppOpenID;
    std::vector<std::string> TestDevices;
    engine::Text* _log = nullptr;  // optional on-screen log line
    // The local service's load latency (s) and fill rate (0..1); negative keeps the service's own.
    float loadLatency = -1.0f;
    float fillRate = -1.0f;

    // Run-time state
    std::function<void()> RewardHandle;  // what a rewarded video's payout runs; kept after use
    bool isRewarded = false;             // a payout was reported and not yet handled
    bool InitSucceded = false;           // every advert operation does nothing before

    void initialize(bool agree);
    void ShowInterstitial();
    void ShowRewardedVideo(std::function<void()> callback);
    bool IsRewardedVideoAvailable() const;
    // A full-screen advert (interstitial, rewarded video, app-open) is on the screen.
    bool IsShowingFullScreen() const;
    void ShowBanner(engine::AdPosition position);
    void HideBanner();
    void ShowRectBanner(engine::AdPosition position);
    void HideRectBanner();
    void ShowAppOpen();
    void Log(const std::string& text);

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    void DeclareFields(engine::FieldSet& f) override;

private:
    engine::AdService* Service() const;
    void OnInitialized();
    void OnRevenuePaid(const std::string& unit, const engine::AdInfo& info);
    bool duplicate_ = false;  // a later copy that removes itself
};

}  // namespace tricircuit
