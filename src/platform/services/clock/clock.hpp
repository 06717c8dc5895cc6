#pragma once
// The game's calendar clock: the date and time the daily reward and the app-open pacing read. It starts
// at the system's time, or at a moment given for the run (--clock), and advances with the engine's real
// time, so headless runs see dates move exactly as their frames do.
#include <chrono>
#include <optional>
#include <string>

#include "platform/core/subsystem.hpp"

namespace engine {

class Engine;

struct CalendarDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class Clock : public Subsystem {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Starts at the system's time; local time is the system's time zone.
    Clock();
    // Starts at a fixed UTC moment; local time equals UTC, so runs repeat on any machine.
    explicit Clock(TimePoint startUtc);

    TimePoint UtcNow() const;
    TimePoint LocalNow() const;

    // "YYYY-MM-DDTHH:MM:SS" (a space may stand for the T); nothing when the text is not such a moment.
    static std::optional<TimePoint> Parse(const std::string& text);
    // The stored form of a moment: "YYYY-MM-DD HH:MM:SS", read back by Parse.
    static std::string Format(TimePoint moment);
    static CalendarDate Date(TimePoint moment);

    // The clock installed in the current engine, or one on the system's time when there is none.
    static const Clock& Of(const Engine* engine);

private:
    TimePoint start_;
    double startEngineSeconds_ = 0.0;  // the engine's real time when the clock started
    std::chrono::seconds localOffset_{0};
};

}  // namespace engine
