#include "game/register.hpp"
#include "services/analytics_listener.hpp"
#include "services/analytics_tracker.hpp"
#include "services/on_event.hpp"

namespace tricircuit {

void RegisterServiceComponents(engine::ComponentRegistry& registry) {
    // Starts the analytics check before anything of its scene can log an event.
    registry.Add<AnalyticsTracker>("AnalyticsTracker", -200);
    registry.Add<AnalyticsListener>("AnalyticsListener");
    registry.Add<OnEvent>("OnEvent");
}

}  // namespace tricircuit
