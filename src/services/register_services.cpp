/*
 * Makes the service components known to the engine's registry under text names.
 */
#include "game/register.hpp"
#include "platform/core/execution_order.hpp"
#include "services/ad_placements.hpp"
#include "services/ads_manager_wrapper.hpp"
#include "services/analytics_listener.hpp"
#include "services/analytics_tracker.hpp"
#include "services/on_event.hpp"

namespace tricircuit {

void RegisterServiceComponents(engine::ComponentRegistry& registry) {
    // The tracker and the advert manager are given the services order explicitly, because other
    // components reach them through their static Instance, which Awake sets. The remaining ones
    // keep the default.
    registry.Add<AnalyticsTracker>("AnalyticsTracker", engine::order::kServices);
    registry.Add<AnalyticsListener>("AnalyticsListener");
    registry.Add<OnEvent>("OnEvent");
    registry.Add<AdsManagerWrapper>("AdsManagerWrapper", engine::order::kServices);
    registry.Add<ShowBanner>("ShowBanner");
    registry.Add<BannerCall>("BannerCall");
    registry.Add<OnEventAd>("OnEventAd");
}

}  // namespace tricircuit
