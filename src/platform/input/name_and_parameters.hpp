#pragma once
// The small text forms bindings carry: "Clamp(min=-2,max=2);Invert" for processors, "Press" for
// interactions and "1DAxis(minValue=0)" for composites.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct NameAndParameters {
    std::string name;
    std::vector<std::pair<std::string, float>> parameters;  // true and false read as 1 and 0

    float Get(std::string_view key, float fallback) const;
};

// Parses a ';'-separated list; an empty text is an empty list. False (with the reason) on malformed text.
bool ParseNameAndParameters(std::string_view text, std::vector<NameAndParameters>& out, std::string& error);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace engine
