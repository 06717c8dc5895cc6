/*
 * Turns binding text such as "Scale(factor=2);Invert" into names with float parameters, and looks
 * those parameters up by key. The list is cut at semicolons, and ParseOne takes a name and its
 * bracketed pairs from each trimmed piece, with ParseNumber reading the values. The first
 * malformed piece ends the parse with false and a reason in the error text.
 */
#include "platform/input/name_and_parameters.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The number must fill the whole text, so "1.5x" and an empty text fail. std::from_chars takes no
// leading '+', so one is dropped first.
bool ParseNumber(std::string_view text, float& value) {
    if (EqualsIgnoreCase(text, "true")) {
        value = 1.0f;
        return true;
    }
    if (EqualsIgnoreCase(text, "false")) {
        value = 0.0f;
        return true;
    }
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseOne(std::string_view item, NameAndParameters& out, std::string& error) {
    const auto open = item.find('(');
    out.name = std::string(Trim(item.substr(0, open)));
    if (out.name.empty()) {
        error = "missing name in '" + std::string(item) + "'";
        return false;
    }
    if (open == std::string_view::npos) return true;
    if (item.back() != ')') {
        error = "missing ')' in '" + std::string(item) + "'";
        return false;
    }
    // Both brackets are cut off: in "Clamp(min=-2,max=2)" open is 5 and the size 19, which leaves
    // the 12 characters from index 6. Empty brackets give no parameters.
    std::string_view list = item.substr(open + 1, item.size() - open - 2);
    while (!Trim(list).empty()) {
        const auto comma = list.find(',');
        const std::string_view pair = list.substr(0, comma);
        const auto eq = pair.find('=');
        float value = 0.0f;
        if (eq == std::string_view::npos || !ParseNumber(Trim(pair.substr(eq + 1)), value)) {
            error = "bad parameter '" + std::string(Trim(pair)) + "' in '" + std::string(item) + "'";
            return false;
        }
        out.parameters.emplace_back(std::string(Trim(pair.substr(0, eq))), value);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return true;
}

}  // namespace

// With a repeated key the first one written wins.
float NameAndParameters::Get(std::string_view key, float fallback) const {
    for (const auto& [k, v] : parameters)
        if (EqualsIgnoreCase(k, key)) return v;
    return fallback;
}

bool ParseNameAndParameters(std::string_view text, std::vector<NameAndParameters>& out, std::string& error) {
    out.clear();
    while (!Trim(text).empty()) {
        const auto semi = text.find(';');
        const std::string_view item = Trim(text.substr(0, semi));
        if (!item.empty()) {
            NameAndParameters entry;
            // Entries parsed before the bad one stay in out, so callers must go by the result.
            if (!ParseOne(item, entry, error)) return false;
            out.push_back(std::move(entry));
        }
        if (semi == std::string_view::npos) break;
        text.remove_prefix(semi + 1);
    }
    return true;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The size check comes first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace engine
