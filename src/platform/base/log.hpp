#pragma once
// The engine log: three levels, written through spdlog, with an in-memory capture that tests and the run
// report read. Game code logs its messages verbatim through Log::Info / Warning / Error.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Counts of every line written since start (or since ResetCapture).
    static std::size_t Count(LogLevel level);
    // Captured lines; warnings and errors are always kept, information lines only while capturing all.
    static const std::vector<LogEntry>& Captured();
    static void ResetCapture(bool captureInfo = true);
    static bool Contains(std::string_view fragment, LogLevel level);
    // Silences the console sink (tests and benchmarks); capture goes on.
    static void SetConsole(bool on);
};

}  // namespace engine
