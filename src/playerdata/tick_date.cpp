/*
 * Packs a moment into the stored 64-bit date by counting ticks and setting the local mark, and
 * unpacks it by clearing the top two bits and undoing the wrap.
 */
#include "playerdata/tick_date.hpp"

namespace tricircuit::TickDate {
namespace {

constexpr std::uint64_t kLocalMark = 0x8000'0000'0000'0000ULL;
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;
// Local moments within a day of the year 1 may fall before it in UTC; they wrap below this ceiling.
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000LL;
constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

}  // namespace

std::int64_t ToBinary(std::chrono::system_clock::time_point moment) {
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
        moment.time_since_epoch());
    std::int64_t ticks = kUnixEpochTicks + sinceEpoch.count();
    if (ticks < 0) ticks += kTicksCeiling;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kLocalMark);
}

std::int64_t Now() { return ToBinary(std::chrono::system_clock::now()); }

std::int64_t UtcTicks(std::int64_t binary) {
    const auto bits = static_cast<std::uint64_t>(binary);
    auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
    // A marked value in the last day below the ceiling stands for a moment before year 1: one tick
    // before it is stored as the ceiling minus 1 and read back as -1.
    if ((bits & kLocalMark) != 0 && ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    return ticks;
}

}  // namespace tricircuit::TickDate
