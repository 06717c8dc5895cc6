#pragma once
// The date form of a profile's lastUpdated: a local moment stored as the number of 100-nanosecond ticks
// since 0001-01-01 00:00 UTC, with the top bit set to mark it as local time (so the number is negative).
// Existing profiles hold this form, so it is kept bit for bit.
#include <chrono>
#include <cstdint>

namespace tricircuit::TickDate {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
// 1970-01-01 00:00 UTC in ticks since 0001-01-01 00:00.
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// The stored form of a moment.
std::int64_t ToBinary(std::chrono::system_clock::time_point moment);
// The stored form of the current moment.
std::int64_t Now();
// The moment a stored value marks, as ticks since 0001-01-01 UTC; values written without the local mark
// are taken as they stand. Comparing these compares the moments themselves, so a save made in the hour
// repeated when clocks go back still counts as later.
std::int64_t UtcTicks(std::int64_t binary);

}  // namespace tricircuit::TickDate
