/*
 * Adds a listener to the Button on its own object; the advert wrapper is looked up at each click,
 * so without one nothing happens.
 */
#include "race/interdelay.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "services/ads_manager_wrapper.hpp"

namespace tricircuit {

void interdelay::Start() {
    auto* button = gameObject()->GetComponent<engine::Button>();
    if (!button) return;
    button->onClick.AddListener([] {
        if (AdsManagerWrapper::Instance) AdsManagerWrapper::Instance->ShowInterstitial();
    });
}

}  // namespace tricircuit
