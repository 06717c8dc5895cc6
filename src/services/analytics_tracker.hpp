#pragma once
// The game's one gateway to analytics: it starts the analytics back-end once per run and logs events by
// name. Events logged before the back-end's start-up check has answered "available" are dropped.
// Reached through AnalyticsTracker::Instance; it survives scene loads, and a copy that a later scene
// brings along removes itself.
#include <string>

#include "platform/core/component.hpp"
#include "platform/services/analytics/analytics_service.hpp"

namespace tricircuit {

class AnalyticsTracker : public engine::Component {
public:
    static AnalyticsTracker* Instance;

    // Run-time state
    engine::DependencyStatus dependencyStatus = engine::DependencyStatus::Unavailable;
    bool analyticsInitialized = false;

    void Awake() override;
    void OnDestroy() override;

    void LogEvent(const std::string& info);
    // An event with named parameters (the advert revenue report).
    void LogEvent(const std::string& info, const engine::EventParameters& parameters);

    // "Received Registration Token: " with the token shortened: a token is a credential.
    static std::string TokenLogLine(const std::string& token);

private:
    void OnDependencies(engine::DependencyStatus status);
};

}  // namespace tricircuit
