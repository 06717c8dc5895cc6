#pragma once
// Small components that place adverts on screens through the ad gateway: a banner shown when a screen
// starts (ShowBanner), a banner hidden while an object is active (BannerCall), and an interstitial or a
// rectangle banner tied to an object's activation (OnEventAd).
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class ShowBanner : public engine::Component {
public:
    void Start() override;
};

class BannerCall : public engine::Component {
public:
    // Designer fields
    bool isCarsSelection = false;  // which screen carries it; not read

    void OnEnable() override;
    void OnDisable() override;
    void DeclareFields(engine::FieldSet& f) override;
};

enum class AdType { RectBanner = 0, Int = 1 };

class OnEventAd : public engine::Component {
public:
    // Designer fields
    AdType type = AdType::RectBanner;

    void OnEnable() override;
    void OnDisable() override;
    void DeclareFields(engine::FieldSet& f) override;
};

}  // namespace tricircuit
