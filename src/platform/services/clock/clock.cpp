/*
 * Derives the current moment from a fixed start plus the engine seconds elapsed since then, and
 * converts between moments and calendar dates. Parse checks the fields and turns them into a count
 * of days and seconds, while Format goes through Date for the reverse. Both directions rest on a
 * pair of day-count functions that must stay exact inverses.
 */
#include "platform/services/clock/clock.hpp"

#include <cstdio>
#include <ctime>

#include "platform/core/engine.hpp"

namespace engine {
namespace {

// Without a current engine the reading is 0.
double EngineSeconds() {
    const Engine* engine = Engine::Current();
    return engine ? engine->time.unscaledTime : 0.0;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian), and back.
long long DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The 153-based term gives the days before a month counted from March: 0 for March, (153 + 2)
    // / 5 = 31 for April.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

CalendarDate CivilFromDays(long long z) {
    z += 719468;
    // Subtracting 146096 first makes the division round down for negative counts, so doe stays
    // within 0..146096.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    CalendarDate date;
    date.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Months 0..9 are March to December, 10 and 11 January and February. Day 0 gives doy 306 and
    // mp 10, hence 1 January, and the year line adds 1 to reach 1970.
    date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    date.year = static_cast<int>(yoe + era * 400 + (date.month <= 2));
    return date;
}

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

Clock::Clock() : start_(std::chrono::system_clock::now()), startEngineSeconds_(EngineSeconds()) {
    const std::time_t now = std::chrono::system_clock::to_time_t(start_);
    std::tm local{};
    localtime_r(&now, &local);
    // The zone's offset is read once and kept for the clock's lifetime.
    localOffset_ = std::chrono::seconds(local.tm_gmtoff);
}

Clock::Clock(TimePoint startUtc) : start_(startUtc), startEngineSeconds_(EngineSeconds()) {}

Clock::TimePoint Clock::UtcNow() const {
    const auto elapsed = std::chrono::duration<double>(EngineSeconds() - startEngineSeconds_);
    return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

Clock::TimePoint Clock::LocalNow() const { return UtcNow() + localOffset_; }

std::optional<Clock::TimePoint> Clock::Parse(const std::string& text) {
    CalendarDate d;
    char separator = 0;
    int consumed = 0;
    // %n is not counted in the seven conversions. Comparing consumed with the text's length
    // rejects anything after the seconds.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &d.year, &d.month, &d.day, &separator, &d.hour,
                    &d.minute, &d.second, &consumed) != 7 ||
        consumed != static_cast<int>(text.size()) || (separator != 'T' && separator != ' '))
        return std::nullopt;
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month) || d.hour > 23 ||
        d.minute > 59 || d.second > 59 || d.hour < 0 || d.minute < 0 || d.second < 0)
        return std::nullopt;
    const long long seconds = DaysFromCivil(d.year, d.month, d.day) * 86400 + d.hour * 3600 + d.minute * 60 + d.second;
    return TimePoint(std::chrono::seconds(seconds));
}

CalendarDate Clock::Date(TimePoint moment) {
    const long long seconds = std::chrono::floor<std::chrono::seconds>(moment.time_since_epoch()).count();
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    // Division truncates towards zero, so moments before 1970 need a borrow: -1 s gives rest 86399
    // and day -1, which is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    CalendarDate date = CivilFromDays(days);
    date.hour = static_cast<int>(rest / 3600);
    date.minute = static_cast<int>(rest % 3600 / 60);
    date.second = static_cast<int>(rest % 60);
    return date;
}

std::string Clock::Format(TimePoint moment) {
    const CalendarDate d = Date(moment);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                  d.second);
    return text;
}

const Clock& Clock::Of(const Engine* engine) {
    if (engine)
        if (const Clock* clock = engine->GetSubsystem<Clock>()) return *clock;
    // Built on the first call that finds no installed clock, then shared by later ones.
    static const Clock system;
    return system;
}

}  // namespace engine
