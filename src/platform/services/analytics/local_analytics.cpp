/*
 * Writes analytics events, crash lines and push-messaging data as files in one directory. Control
 * starts with the dependency check: a worker thread probes the directory, and BeginFrame collects
 * the answer, sets available_ and then runs the caller's callback. Collection and crash reporting
 * both need available_, so requests to enable them before that answer have no effect. Enabling
 * collection opens the events file and marks messaging as due, which a BeginFrame then delivers.
 */
#include "platform/services/analytics/local_analytics.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <exception>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/base/log.hpp"

namespace engine {

namespace {

// Crash collection: the file is opened when collection is switched on, so the handlers only write.
int crashFd = -1;

// A negative descriptor means crash collection was not switched on, so there is nowhere to write.
void WriteCrashLine(const char* what) {
    if (crashFd < 0) return;
    char line[96];
    const int n = std::snprintf(line, sizeof line, "{\"crash\":\"%s\"}\n", what);
    if (n > 0) (void)!write(crashFd, line, static_cast<std::size_t>(n));
}

extern "C" void OnFatalSignal(int signal) {
    WriteCrashLine(signal == SIGSEGV   ? "SIGSEGV"
                   : signal == SIGABRT ? "SIGABRT"
                   : signal == SIGFPE  ? "SIGFPE"
                                       : "SIGBUS");
    // The default action is restored before the signal is raised again, so the process still dies
    // of the same signal and this handler is not entered a second time.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void OnTerminate() {
    WriteCrashLine("unhandled exception");
    // std::abort raises SIGABRT, which OnFatalSignal also handles. Resetting it first keeps this
    // crash to a single line.
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

// Builds 40 hexadecimal digits, one per draw from the random device.
std::string NewToken() {
    std::random_device device;
    static const char* const hex = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 40; ++i) token += hex[device() % 16];
    return token;
}

}  // namespace

std::string UtcTimestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // std::tm holds whole seconds, so the fraction comes separately from the same reading: 1234567
    // ms since the epoch leaves 567.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char out[40];
    std::snprintf(out, sizeof out, "%s.%03dZ", text, static_cast<int>(millis));
    return out;
}

LocalAnalytics::LocalAnalytics(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

LocalAnalytics::~LocalAnalytics() {
    // A check still running is waited for. Once BeginFrame has taken the answer, the future is no
    // longer valid and there is nothing to wait for.
    if (check_.valid()) check_.wait();
}

// Writable when the directory exists (or can be made) and the events file opens for appending.
void LocalAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    done_ = std::move(done);
    // The worker captures its own copy of the path, so it touches no member of this object.
    const std::filesystem::path dir = dataDir_;
    check_ = std::async(std::launch::async, [dir] {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        std::ofstream probe(dir / "analytics.jsonl", std::ios::app);
        return probe.good() ? DependencyStatus::Available : DependencyStatus::Unavailable;
    });
}

// The check's answer waits for the start of the next frame, so it always arrives on a later frame than
// the request and at the same point of every run.
void LocalAnalytics::BeginFrame(Engine&) {
    if (check_.valid()) {
        // get() blocks until the worker has finished and leaves check_ invalid, so one answer is
        // delivered once. available_ is set before the callback, which can therefore enable
        // collection straight away.
        const DependencyStatus status = check_.get();
        available_ = status == DependencyStatus::Available;
        if (done_) {
            // The callback is moved out and the member cleared before the call, so a callback that
            // starts another check does not have its new done_ wiped afterwards.
            auto done = std::move(done_);
            done_ = nullptr;
            done(status);
        }
    }
    if (messagingDue_) DeliverMessaging();
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) { properties_[name] = value; }

void LocalAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    // Switching collection off leaves the stream open, and switching it on again continues with
    // the same stream. Each successful enabling also makes messaging due again.
    collecting_ = enabled && available_;
    if (collecting_ && !events_.is_open()) events_.open(eventsFile(), std::ios::app);
    if (collecting_) messagingDue_ = true;
}

void LocalAnalytics::LogEvent(const std::string& name, const EventParameters& parameters) {
    if (!collecting_ || !events_) return;
    nlohmann::ordered_json line;
    line["time"] = UtcTimestamp();
    line["event"] = name;
    if (!parameters.empty()) {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& parameter : parameters) {
            const std::string& key = parameter.first;
            // The visitor assigns the held type itself, so a text becomes a JSON string and a
            // double a JSON number.
            std::visit([&params, &key](const auto& v) { params[key] = v; }, parameter.second);
        }
        line["params"] = params;
    }
    events_ << line.dump() << '\n';
    // Flushing after every event keeps those already logged out of the process's buffer if it dies
    // later.
    events_.flush();
}

void LocalAnalytics::SetCrashCollectionEnabled(bool enabled) {
    // Once the descriptor is open, further calls return here, so the file is opened and the
    // handlers are installed once.
    if (!enabled || crashFd >= 0 || !available_) return;
    crashFd = open((dataDir_ / "crash_reports.jsonl").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (crashFd < 0) return;
    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS}) std::signal(signal, OnFatalSignal);
    std::set_terminate(OnTerminate);
}

// The registration token lives in the data directory; waiting messages are handed over once.
void LocalAnalytics::DeliverMessaging() {
    // With neither listener set, messagingDue_ stays true and delivery is tried again on the next
    // frame.
    if (!onTokenReceived && !onMessageReceived) return;
    messagingDue_ = false;
    const std::filesystem::path tokenFile = dataDir_ / "messaging_token";
    std::string token;
    if (std::ifstream in(tokenFile); in) std::getline(in, token);
    if (token.empty()) {
        token = NewToken();
        std::ofstream(tokenFile) << token << '\n';
    }
    if (onTokenReceived) onTokenReceived(token);
    const std::filesystem::path inbox = dataDir_ / "messages.jsonl";
    std::ifstream in(inbox);
    if (!in) return;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        // With exceptions turned off, a malformed line yields a discarded value, so it is skipped
        // with a warning and later lines are still read.
        const auto message = nlohmann::json::parse(line, nullptr, false);
        if (message.is_discarded() || !message.is_object() || !message.contains("from") ||
            !message["from"].is_string()) {
            Log::Warning(inbox.string() + ": line " + std::to_string(number) + " is not a message with a \"from\"");
            continue;
        }
        if (onMessageReceived) onMessageReceived(message["from"].get<std::string>());
    }
    in.close();
    std::error_code ec;
    // Removing the inbox after reading keeps the same messages from being delivered again. The
    // error_code overload reports failure without throwing.
    std::filesystem::remove(inbox, ec);
}

}  // namespace engine
