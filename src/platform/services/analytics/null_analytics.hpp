#pragma once
// The analytics back-end for runs that keep nothing: its check answers "unavailable" on the next frame
// and every call is dropped.
#include "platform/services/analytics/analytics_service.hpp"

namespace engine {

class NullAnalytics : public AnalyticsService {
public:
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
        pending_ = std::move(done);
    }
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetAnalyticsCollectionEnabled(bool) override {}
    void LogEvent(const std::string&, const EventParameters&) override {}
    void SetCrashCollectionEnabled(bool) override {}

    void BeginFrame(Engine&) override {
        if (!pending_) return;
        auto done = std::move(pending_);
        pending_ = nullptr;
        done(DependencyStatus::Unavailable);
    }

private:
    std::function<void(DependencyStatus)> pending_;
};

}  // namespace engine
