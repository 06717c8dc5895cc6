/*
 * Turns the start, activation and deactivation of scene objects into calls on AdsManagerWrapper,
 * and does nothing while no wrapper exists.
 */
#include "services/ad_placements.hpp"

#include "services/ads_manager_wrapper.hpp"

namespace tricircuit {

using engine::AdPosition;

void ShowBanner::Start() {
    if (AdsManagerWrapper::Instance) AdsManagerWrapper::Instance->ShowBanner(AdPosition::TopCenter);
}

void BannerCall::DeclareFields(engine::FieldSet& f) { f("isCarsSelection", isCarsSelection); }

void BannerCall::OnEnable() {
    if (AdsManagerWrapper::Instance) AdsManagerWrapper::Instance->HideBanner();
}

// Leaving the object always asks for the banner at the top centre, whether or not one was showing
// before OnEnable hid it.
void BannerCall::OnDisable() {
    if (AdsManagerWrapper::Instance) AdsManagerWrapper::Instance->ShowBanner(AdPosition::TopCenter);
}

// "type" names the component in scene files, so the field is written "adType" there.
void OnEventAd::DeclareFields(engine::FieldSet& f) { f("adType", type); }

void OnEventAd::OnEnable() {
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance;
    if (!ads) return;
    if (type == AdType::Int) ads->ShowInterstitial();
    else ads->ShowRectBanner(AdPosition::BottomRight);
}

// Only the rectangle banner is taken down here; an interstitial is not tied to how long the object
// stays active.
void OnEventAd::OnDisable() {
    if (AdsManagerWrapper::Instance && type == AdType::RectBanner) AdsManagerWrapper::Instance->HideRectBanner();
}

}  // namespace tricircuit
