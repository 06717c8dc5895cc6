/*
 * Plays the part of an advert network with house adverts drawn from a prefab. Requests only change
 * state; BeginFrame moves time on: it completes initialisation, settles loads that are due,
 * reports closed adverts and counts down the one on show. A full-screen advert goes from Load to
 * ready, Show, countdown, reward if it is a rewarded one, and close. Banners skip loading and are
 * created, then shown or hidden. The panels share one persistent canvas, made when first needed
 * and found again by its id.
 */
#include "platform/services/ads/ad_service.hpp"

#include <cmath>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace engine {
namespace {

constexpr const char* kPrefab = "house_ads";
constexpr const char* kNetworkName = "Tricircuit House";

// Revenue of one impression in US dollars, by format: what the house adverts are worth to the report.
double RevenueOf(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return 0.0042;
        case AdFormat::Rewarded: return 0.0125;
        case AdFormat::Banner: return 0.0003;
        case AdFormat::RectBanner: return 0.0008;
        case AdFormat::AppOpen: return 0.0036;
    }
    return 0.0;
}

}  // namespace

AdService::AdService(AdServiceSettings settings) : settings_(settings) {}

AdService::~AdService() {
    // engine_ is only compared here, not followed, since the engine may already be gone. The
    // canvas must go with the service because its close button's listener captures this.
    if (Engine* engine = Engine::Current(); engine && engine == engine_ && canvasId_)
        if (GameObject* canvas = engine->FindObject(canvasId_)) engine->Destroy(canvas);
}

const char* AdService::FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
        case AdFormat::Banner: return "BANNER";
        case AdFormat::RectBanner: return "MREC";
        case AdFormat::AppOpen: return "APPOPEN";
    }
    return "";
}

// Takes effect in the next BeginFrame; until then loads are dropped and nothing can be shown.
void AdService::Initialize() { initRequested_ = true; }

void AdService::Load(AdFormat format, const std::string& unit) {
    // Counted before the checks, so requests that are dropped or repeated show up in the number
    // too.
    ++loadsRequested_[static_cast<int>(format)];
    if (!initialized_) return;
    Slot& slot = slots_[{static_cast<int>(format), unit}];
    // A slot that is ready or on its way keeps its state; asking again does not restart the wait.
    if (slot.ready || slot.loading) return;
    slot.loading = true;
    // Unscaled time, so loading goes on while game time is slowed or stopped.
    slot.due = (engine_ ? engine_->time.unscaledTime : 0.0) + settings_.loadLatency;
}

bool AdService::IsReady(AdFormat format, const std::string& unit) const {
    auto it = slots_.find({static_cast<int>(format), unit});
    return initialized_ && it != slots_.end() && it->second.ready;
}

int AdService::loadsRequested(AdFormat format) const {
    auto it = loadsRequested_.find(static_cast<int>(format));
    return it == loadsRequested_.end() ? 0 : it->second;
}

bool AdService::Show(AdFormat format, const std::string& unit) {
    // One full-screen advert at a time: a second Show fails and leaves its slot ready.
    if (!IsReady(format, unit) || shown_.active) return false;
    // Showing uses up the advert; the unit needs another Load before it can show again.
    slots_[{static_cast<int>(format), unit}].ready = false;
    shown_ = Shown{true, format, unit, 0.0, false};
    shown_.remaining = format == AdFormat::Rewarded  ? settings_.rewardedSeconds
                       : format == AdFormat::AppOpen ? settings_.appOpenSeconds
                                                     : settings_.interstitialSeconds;
    if (engine_) ShowPanel(*engine_);
    // The impression pays when the advert opens, whether or not it is watched to the end.
    PayRevenue(format, unit);
    return true;
}

void AdService::CloseShown() {
    if (!shown_.active) return;
    // A video closed before its end pays nothing.
    shown_.active = false;
    if (GameObject* panel = Object("Advert")) panel->SetActive(false);
    // onHidden is left to the next BeginFrame, so it does not run inside the button's click or the
    // caller of CloseShown.
    pendingHidden_.emplace_back(shown_.format, shown_.unit);
}

void AdService::SetBannerWidth(const std::string& unit, float width) {
    banner_.width = width;
    LayoutBanner(AdFormat::Banner);
}

void AdService::CreateBanner(AdFormat format, const std::string& unit, AdPosition position) {
    BannerState& b = BannerOf(format);
    b.unit = unit;
    b.position = position;
    b.created = true;
    LayoutBanner(format);
}

void AdService::SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) {
    // The house banners are never adaptive; the parameter is accepted for the gateway's sake.
}

void AdService::ShowBanner(AdFormat format, const std::string& unit) {
    BannerState& b = BannerOf(format);
    if (!initialized_ || !b.created) return;
    const bool wasVisible = b.visible;
    b.visible = true;
    LayoutBanner(format);
    // Pays only on the change from hidden to visible; repeated calls while it is up add nothing.
    if (!wasVisible) PayRevenue(format, unit);
}

void AdService::HideBanner(AdFormat format, const std::string& unit) {
    BannerOf(format).visible = false;
    LayoutBanner(format);
}

bool AdService::BannerVisible(AdFormat format) const {
    return (format == AdFormat::Banner ? banner_ : rectBanner_).visible;
}

// Looks the canvas up by id on each call instead of keeping a pointer, so a destroyed canvas gives
// null.
GameObject* AdService::Object(const char* path) const {
    if (!engine_ || !canvasId_) return nullptr;
    GameObject* canvas = engine_->FindObject(canvasId_);
    return canvas ? canvas->Find(path) : nullptr;
}

void AdService::EnsureCanvas(Engine& engine) {
    // An id whose object is gone falls through and a new canvas is built.
    if (canvasId_ && engine.FindObject(canvasId_)) return;
    GameObject* canvas = engine.InstantiatePrefab(kPrefab);
    if (!canvas) {
        Log::Error("The house adverts (prefab '" + std::string(kPrefab) + "') could not be created");
        // With the id at 0, the next call tries the prefab again.
        canvasId_ = 0;
        return;
    }
    // Moved out of the current scene so that a scene change does not take the adverts with it.
    engine.MoveToPersistent(canvas);
    canvasId_ = canvas->id();
    if (GameObject* close = canvas->Find("Advert/CloseButton"))
        if (auto* button = close->GetComponent<Button>()) button->onClick.AddListener([this] { CloseShown(); });
    for (const char* name : {"Advert", "Banner", "RectBanner"})
        if (GameObject* o = canvas->Find(name)) o->SetActive(false);
}

void AdService::ShowPanel(Engine& engine) {
    EnsureCanvas(engine);
    GameObject* panel = Object("Advert");
    if (!panel) return;
    // One house offer per showing, in turn.
    if (GameObject* offers = panel->Find("Offers"); offers && offers->childCount() > 0) {
        // With three offers, successive showings pick 0, 1, 2, then 0 again.
        const std::size_t pick = static_cast<std::size_t>(offerIndex_++) % offers->childCount();
        for (std::size_t i = 0; i < offers->childCount(); ++i) offers->GetChild(i)->SetActive(i == pick);
    }
    if (GameObject* kind = panel->Find("Kind"))
        if (auto* text = kind->GetComponent<Text>())
            text->SetText(shown_.format == AdFormat::Rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT");
    // The button stays hidden until BeginFrame sees the countdown run out.
    if (GameObject* close = panel->Find("CloseButton")) close->SetActive(false);
    panel->SetActive(true);
}

void AdService::LayoutBanner(AdFormat format) {
    if (!engine_) return;
    const BannerState& b = BannerOf(format);
    // Only a visible banner creates the canvas; hiding or configuring one does not.
    if (b.visible) EnsureCanvas(*engine_);
    GameObject* strip = Object(format == AdFormat::Banner ? "Banner" : "RectBanner");
    if (!strip) return;
    strip->SetActive(b.visible);
    auto* rect = strip->GetComponent<RectTransform>();
    if (!rect) return;
    const bool top = b.position == AdPosition::TopCenter || b.position == AdPosition::TopRight;
    const bool right = b.position == AdPosition::TopRight || b.position == AdPosition::BottomRight;
    // Anchors and pivot share one point, so the strip hangs from its own edge or corner.
    // BottomRight gives (1, 0) with an offset of (-16, 16); TopCenter gives (0.5, 1) with none.
    rect->anchorMin = rect->anchorMax = rect->pivot = {right ? 1.0f : 0.5f, top ? 1.0f : 0.0f};
    rect->anchoredPosition = {right ? -16.0f : 0.0f, top ? 0.0f : 16.0f};
    // The banner's width is given in device points; the canvas is about twice as fine.
    if (format == AdFormat::Banner) rect->sizeDelta.x = b.width * 2.0f;
}

void AdService::PayRevenue(AdFormat format, const std::string& unit) {
    if (onRevenuePaid) onRevenuePaid(unit, AdInfo{kNetworkName, unit, FormatName(format), RevenueOf(format)});
}

void AdService::BeginFrame(Engine& engine) {
    engine_ = &engine;
    if (initRequested_ && !initialized_) {
        // Set before the callback, so a listener can call Load straight away.
        initialized_ = true;
        Log::Info(std::string(kMediationName) + " initialised" + (consent_ ? " with consent" : " without consent"));
        if (onInitialized) onInitialized();
    }
    const double now = engine.time.unscaledTime;
    for (auto& [key, slot] : slots_) {
        // The tiny margin keeps rounding in the due time from costing an extra frame.
        if (!slot.loading || now + 1e-9 < slot.due) continue;
        slot.loading = false;
        // Each load draws once against the fill rate; at a rate of 0 none succeeds. A failed slot
        // is neither loading nor ready, so Load may try it again.
        slot.ready = std::uniform_real_distribution<float>(0.0f, 1.0f)(fill_) < settings_.fillRate;
        if (!slot.ready)
            Log::Info(std::string("No ") + FormatName(static_cast<AdFormat>(key.first)) + " advert to fill unit " +
                      key.second);
    }
    // Taken out of the member first: a listener may close another advert, which would otherwise
    // grow the list being walked.
    auto hidden = std::move(pendingHidden_);
    pendingHidden_.clear();
    for (const auto& [format, unit] : hidden)
        if (onHidden) onHidden(format, unit);

    if (!shown_.active) return;
    shown_.remaining -= engine.time.unscaledDeltaTime;
    GameObject* panel = Object("Advert");
    if (GameObject* countdown = panel ? panel->Find("Countdown") : nullptr)
        if (auto* text = countdown->GetComponent<Text>())
            text->SetText(shown_.remaining > 0.0 ? std::to_string(static_cast<int>(std::ceil(shown_.remaining))) : "");
    // Rounded up, the countdown shows 5 at 4.2 s left and 1 at 0.3 s. Past zero, the steps below
    // repeat each frame until the advert is closed.
    if (shown_.remaining > 0.0) return;
    if (shown_.format == AdFormat::Rewarded && !shown_.rewardPaid) {
        // Marked before the callback, so the reward is given once however long the finished advert
        // stays open. It also comes before onHidden, which waits for a later frame.
        shown_.rewardPaid = true;
        if (onRewardReceived) onRewardReceived(shown_.unit);
    }
    if (GameObject* close = panel ? panel->Find("CloseButton") : nullptr) close->SetActive(true);
    if (settings_.closeByItself) CloseShown();
}

}  // namespace engine
