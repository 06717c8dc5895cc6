#pragma once
// The local analytics back-end: events go to analytics.jsonl in the data directory, one JSON object per
// line with "time" (UTC, ISO 8601), "event" and, where an event has them, "params". The start-up check
// (is the data directory writable?) runs on a worker thread and answers at the start of the next frame.
// Crash collection writes a line to crash_reports.jsonl when the process dies of a fatal signal or an
// unhandled exception; push messaging hands out a registration token kept in the data directory and
// delivers the messages waiting in messages.jsonl.
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <optional>

#include "platform/services/analytics/analytics_service.hpp"

namespace engine {

class LocalAnalytics : public AnalyticsService {
public:
    explicit LocalAnalytics(std::filesystem::path dataDir);
    ~LocalAnalytics() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name, const EventParameters& parameters = {}) override;
    void SetCrashCollectionEnabled(bool enabled) override;

    void BeginFrame(Engine& engine) override;

    std::filesystem::path eventsFile() const { return dataDir_ / "analytics.jsonl"; }
    const std::map<std::string, std::string>& userProperties() const { return properties_; }

private:
    void DeliverMessaging();

    std::filesystem::path dataDir_;
    std::future<DependencyStatus> check_;
    std::function<void(DependencyStatus)> done_;
    bool available_ = false;
    bool collecting_ = false;
    bool messagingDue_ = false;
    std::ofstream events_;
    std::map<std::string, std::string> properties_;  // user properties, kept for the run
};

// The current UTC time as ISO 8601 with milliseconds ("2026-12-24T03:04:05.123Z").
std::string UtcTimestamp();

}  // namespace engine
