#pragma once
// The analytics back-end the game's analytics gateway talks to: an asynchronous start-up check whose
// answer arrives on a later frame on the main thread, a collection switch, user properties and named
// events (with optional named parameters). Beside it, the crash-report switch and the two notifications
// of push messaging (a new registration token, a received message). Back-ends: a local sink writing
// JSON lines into the data directory, and a null twin that is never available.
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/subsystem.hpp"

namespace engine {

enum class DependencyStatus { Unavailable = 0, Available = 1 };

inline const char* DependencyStatusName(DependencyStatus s) {
    return s == DependencyStatus::Available ? "available" : "unavailable";
}

// A parameter's value: a text or a number (an advert's revenue).
using EventValue = std::variant<std::string, double>;
using EventParameters = std::vector<std::pair<std::string, EventValue>>;

class AnalyticsService : public Subsystem {
public:
    static AnalyticsService* Of(const Engine& engine) { return engine.GetSubsystem<AnalyticsService>(); }

    // Starts the check; `done` runs on the main thread at the start of a later frame.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name, const EventParameters& parameters = {}) = 0;
    virtual void SetCrashCollectionEnabled(bool enabled) = 0;

    // Push messaging: raised on the main thread once the messaging side has them.
    std::function<void(const std::string& token)> onTokenReceived;
    std::function<void(const std::string& from)> onMessageReceived;
};

}  // namespace engine
