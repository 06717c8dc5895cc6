/*
 * Converts between profile values and JSON, turning bad input into ProfileFormatError. Text is
 * parsed first, then the reader checks each value's type and range, naming the place in the
 * message. Members the reader was not asked for are collected so they can be kept.
 */
#include "playerdata/profile_json.hpp"

#include <algorithm>
#include <charconv>

namespace tricircuit {

// Goes through the shortest decimal text that reads back as the same float, so 0.1f is stored as
// 0.1 and not 0.10000000149011612. Infinities and NaN skip the text step.
OrderedJson ProfileJsonWriter::WriteFloat(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0.0;
    std::from_chars(buffer, result.ptr, shortest);
    return shortest;
}

// An empty place means the profile itself.
void ProfileJsonReader::Expect(bool ok, const std::string& where, const char* what, const OrderedJson& found) {
    if (ok) return;
    throw ProfileFormatError((where.empty() ? std::string("the profile") : where) + ": expected " + what + ", found " +
                             found.type_name());
}

std::int64_t ProfileJsonReader::ReadInteger(const OrderedJson& j, const std::string& where, std::int64_t min,
                                            std::int64_t max) {
    Expect(j.is_number_integer(), where, "an integer", j);
    // Compared as unsigned first, because a value above the signed 64-bit maximum would turn
    // negative in the cast. Only max is tested here, so the range must include 0.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(max))
            throw ProfileFormatError(where + ": " + std::to_string(u) + " is out of range");
        return static_cast<std::int64_t>(u);
    }
    const auto n = j.get<std::int64_t>();
    if (n < min || n > max) throw ProfileFormatError(where + ": " + std::to_string(n) + " is out of range");
    return n;
}

OrderedJson ProfileJsonReader::UnknownMembers() const {
    OrderedJson out = OrderedJson::object();
    for (auto it = in_.begin(); it != in_.end(); ++it) {
        // Compares text, not pointers, since key() is a std::string.
        const bool known = std::ranges::any_of(known_, [&it](const char* name) { return it.key() == name; });
        if (!known) out[it.key()] = it.value();
    }
    return out;
}

OrderedJson ParseProfileText(const std::string& text) {
    try {
        return OrderedJson::parse(text);
    } catch (const OrderedJson::exception& e) {
        // Parse errors, and numbers too large for any type (out_of_range), which the parser also raises.
        throw ProfileFormatError(e.what());
    }
}

}  // namespace tricircuit
