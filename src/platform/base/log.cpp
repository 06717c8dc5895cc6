/*
 * Passes each log line through one function, which counts it, captures it while there is room and
 * prints it if the console is on. Counts, captured lines and both switches sit in one shared state
 * that the queries read directly. Resetting clears counts and lines together, so later queries
 * cover only what was logged since.
 */
#include "platform/base/log.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <array>

namespace engine {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> console;
    bool consoleOn = true;
    bool captureInfo = true;
    std::array<std::size_t, 3> counts{};
    std::vector<LogEntry> captured;
};

// Built on first use, so a log call made during static initialisation already finds a working
// logger.
LogState& State() {
    static LogState state = [] {
        LogState s;
        s.console = spdlog::stderr_color_mt("tricircuit");
        s.console->set_pattern("[%l] %v");
        return s;
    }();
    return state;
}

// Keeps a long run's capture bounded; counts stay exact.
constexpr std::size_t kMaxCaptured = 20000;

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    s.counts[static_cast<int>(level)]++;
    // Only the capture is filtered here; a skipped information line has already been counted
    // above.
    if ((level != LogLevel::Info || s.captureInfo) && s.captured.size() < kMaxCaptured)
        s.captured.push_back({level, std::string(text)});
    if (!s.consoleOn) return;
    // The text goes in as an argument, not as the format string, so braces in a message print
    // literally.
    switch (level) {
        case LogLevel::Info: s.console->info("{}", text); break;
        case LogLevel::Warning: s.console->warn("{}", text); break;
        case LogLevel::Error: s.console->error("{}", text); break;
    }
}

std::size_t Log::Count(LogLevel level) { return State().counts[static_cast<int>(level)]; }
const std::vector<LogEntry>& Log::Captured() { return State().captured; }

void Log::ResetCapture(bool captureInfo) {
    LogState& s = State();
    s.captured.clear();
    s.counts = {};
    s.captureInfo = captureInfo;
}

bool Log::Contains(std::string_view fragment, LogLevel level) {
    for (const LogEntry& e : State().captured)
        if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::SetConsole(bool on) { State().consoleOn = on; }

}  // namespace engine
