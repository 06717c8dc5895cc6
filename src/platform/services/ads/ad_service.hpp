#pragma once
// The local advert service: our own mediation back-end behind the game's ad gateway. It keeps adverts of
// five formats (interstitial, rewarded video, banner, rectangle banner, app-open) for ad unit
// identifiers, loads them with a latency and a fill rate (settings, so tests can make a load fail),
// shows them as real on-screen adverts of the game's own offers (a full-screen panel with a countdown
// and a close button, a banner strip, a rectangle at a corner) and reports readiness, the reward, the
// advert closing and the revenue of every impression through notifications.
//
// Time runs on the engine's real time, so adverts play while the game is paused. Notifications are
// delivered from the frame's first step (BeginFrame) or from a press of the close button, never from
// inside a caller's request.
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/core/subsystem.hpp"

namespace engine {

class Engine;
class GameObject;
class Text;

enum class AdFormat { Interstitial = 0, Rewarded = 1, Banner = 2, RectBanner = 3, AppOpen = 4 };

enum class AdPosition { TopCenter = 0, BottomCenter = 1, TopRight = 2, BottomRight = 3 };

struct AdServiceSettings {
    float loadLatency = 1.0f;          // s of real time from a load request to the advert being ready (or failing)
    float fillRate = 1.0f;             // 0..1, the share of loads that bring an advert
    float interstitialSeconds = 3.0f;  // s before the close button shows
    float rewardedSeconds = 5.0f;      // s of video before the reward is paid and the close button shows
    float appOpenSeconds = 3.0f;
    bool closeByItself = false;  // the advert closes when its countdown ends (headless runs)
};

// What a revenue notification carries about the advert shown.
struct AdInfo {
    std::string networkName;
    std::string adUnitIdentifier;
    std::string format;    // "INTER", "REWARDED", "BANNER", "MREC", "APPOPEN"
    double revenue = 0.0;  // US dollars
};

class AdService : public Subsystem {
public:
    static constexpr const char* kMediationName = "TricircuitHouseAds";

    explicit AdService(AdServiceSettings settings = {});
    ~AdService() override;

    AdServiceSettings& settings() { return settings_; }

    // Set-up. The initialised notification arrives on the next frame after Initialize.
    void SetHasUserConsent(bool consent) { consent_ = consent; }
    bool hasUserConsent() const { return consent_; }
    void SetSdkKey(const std::string& key) { sdkKey_ = key; }
    void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids) { testDevices_ = ids; }
    void Initialize();
    bool initialized() const { return initialized_; }

    // Full-screen formats: interstitial, rewarded video, app-open.
    void Load(AdFormat format, const std::string& unit);
    bool IsReady(AdFormat format, const std::string& unit) const;
    // Shows a ready advert; false (nothing shown) when none is ready.
    bool Show(AdFormat format, const std::string& unit);
    // Closes the advert on screen, as its close button does.
    void CloseShown();
    bool showing() const { return shown_.active; }
    AdFormat shownFormat() const { return shown_.format; }
    int loadsRequested(AdFormat format) const;

    // Banners: created at a position, then shown and hidden.
    void SetBannerWidth(const std::string& unit, float width);
    void CreateBanner(AdFormat format, const std::string& unit, AdPosition position);
    void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value);
    void ShowBanner(AdFormat format, const std::string& unit);
    void HideBanner(AdFormat format, const std::string& unit);
    bool BannerVisible(AdFormat format) const;

    // Notifications (one listener each; the gateway owns them).
    std::function<void()> onInitialized;
    std::function<void(AdFormat, const std::string& unit)> onHidden;
    std::function<void(const std::string& unit)> onRewardReceived;
    std::function<void(const std::string& unit, const AdInfo&)> onRevenuePaid;

    void BeginFrame(Engine& engine) override;

    static const char* FormatName(AdFormat format);

private:
    struct Slot {
        bool ready = false;
        bool loading = false;
        double due = 0.0;  // real time the load finishes
    };
    struct Shown {
        bool active = false;
        AdFormat format = AdFormat::Interstitial;
        std::string unit;
        double remaining = 0.0;  // s of countdown
        bool rewardPaid = false;
    };
    struct BannerState {
        std::string unit;
        AdPosition position = AdPosition::TopCenter;
        float width = 320.0f;
        bool created = false;
        bool visible = false;
    };

    void EnsureCanvas(Engine& engine);
    void ShowPanel(Engine& engine);
    void LayoutBanner(AdFormat format);
    void PayRevenue(AdFormat format, const std::string& unit);
    BannerState& BannerOf(AdFormat format) { return format == AdFormat::Banner ? banner_ : rectBanner_; }

    AdServiceSettings settings_;
    Engine* engine_ = nullptr;
    bool consent_ = false;
    std::string sdkKey_;
    std::vector<std::string> testDevices_;
    bool initRequested_ = false;
    bool initialized_ = false;
    std::map<std::pair<int, std::string>, Slot> slots_;
    std::map<int, int> loadsRequested_;
    std::vector<std::pair<AdFormat, std::string>> pendingHidden_;  // delivered on the next frame
    Shown shown_;
    BannerState banner_;
    BannerState rectBanner_;
    std::mt19937 fill_{20261224};
    int offerIndex_ = 0;
    // The on-screen adverts live in the scene that survives loads; ids, so a torn-down scene is noticed.
    std::uint64_t canvasId_ = 0;
    GameObject* Object(const char* path) const;
};

}  // namespace engine
