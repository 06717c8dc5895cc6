/*
 * Awake claims the static pointer and starts an asynchronous check of the back-end. Its answer
 * reaches OnDependencies, which turns collection on and sets analyticsInitialized, the flag
 * LogEvent tests. OnDestroy gives up the pointer and unhooks the message callbacks.
 */
#include "services/analytics_tracker.hpp"

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"

namespace tricircuit {

AnalyticsTracker* AnalyticsTracker::Instance = nullptr;

void AnalyticsTracker::Awake() {
    // One tracker per run: a later scene's copy would start the service again and pile up objects.
    if (Instance && Instance != this && engine().IsAlive(Instance)) {
        // This copy never becomes Instance, so its OnDestroy returns at once and leaves the first
        // tracker's callbacks in place.
        engine().Destroy(gameObject());
        return;
    }
    Instance = this;
    gameObject()->DontDestroyOnLoad();
    engine::AnalyticsService* service = engine::AnalyticsService::Of(engine());
    if (!service) return;
    service->CheckAndFixDependenciesAsync([this](engine::DependencyStatus status) {
        // The answer can arrive after this tracker is gone. Comparing the pointer reads no member,
        // so the check works even then.
        if (Instance == this) OnDependencies(status);
    });
}

void AnalyticsTracker::OnDependencies(engine::DependencyStatus status) {
    dependencyStatus = status;
    engine::AnalyticsService* service = engine::AnalyticsService::Of(engine());
    // On any other status the flag stays false and events keep being dropped; the check is not
    // repeated here.
    if (status != engine::DependencyStatus::Available || !service) return;
    service->SetUserProperty("allow_personalized_ads", "true");
    service->SetAnalyticsCollectionEnabled(true);
    analyticsInitialized = true;
    service->SetCrashCollectionEnabled(true);
    service->onTokenReceived = [](const std::string& token) { engine::Log::Info(TokenLogLine(token)); };
    service->onMessageReceived = [](const std::string& from) {
        engine::Log::Info("Received a new message from: " + from);
    };
}

void AnalyticsTracker::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    if (engine::AnalyticsService* service = engine::AnalyticsService::Of(engine())) {
        service->onTokenReceived = nullptr;
        service->onMessageReceived = nullptr;
    }
}

void AnalyticsTracker::LogEvent(const std::string& info) { LogEvent(info, {}); }

void AnalyticsTracker::LogEvent(const std::string& info, const engine::EventParameters& parameters) {
    // The back-end is looked up each time: the runner removes it before the last objects go.
    engine::AnalyticsService* service = analyticsInitialized ? engine::AnalyticsService::Of(engine()) : nullptr;
    if (service) service->LogEvent(info, parameters);
}

std::string AnalyticsTracker::TokenLogLine(const std::string& token) {
    // Sizes are in bytes: a token of 9 shows its first 6 and "…", one of 1 to 8 shows just "…",
    // and an empty one shows nothing.
    const std::string shown = token.size() > 8 ? token.substr(0, 6) + "…" : std::string(token.size() > 0 ? "…" : "");
    return "Received Registration Token: " + shown;
}

}  // namespace tricircuit
