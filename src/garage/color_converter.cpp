/*
 * Converts colours between four float channels and hexadecimal text, in both directions without
 * any stored state.
 */
#include "garage/color_converter.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/base/log.hpp"

namespace tricircuit {

std::string ColorConverter::ConverToHTMLString(const glm::vec4& color) {
    // Eight digits plus the terminator. Clamping to 255 keeps each channel at two digits, so the
    // text fits exactly.
    char text[9];
    int channels[4];
    for (int i = 0; i < 4; ++i)
        channels[i] = static_cast<int>(std::clamp(std::nearbyint(color[i] * 255.0f), 0.0f, 255.0f));
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", channels[0], channels[1], channels[2], channels[3]);
    return text;
}

glm::vec4 ColorConverter::ConverToRGB(const std::string& text) {
    const bool hex =
        !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
    const std::size_t n = text.size();
    if (!hex || (n != 3 && n != 4 && n != 6 && n != 8)) {
        engine::Log::Warning("ColorConverter: '" + text + "' is not a colour text; white is used");
        return glm::vec4(1.0f);
    }
    // Alpha stays 1 when the text has none. In the short form each digit is doubled: "F80" reads
    // as FF, 88, 00, giving 1, 0.533 and 0.
    glm::vec4 color(1.0f);
    const bool shortForm = n <= 4;
    for (std::size_t i = 0; i < (shortForm ? n : n / 2); ++i) {
        const std::string digits = shortForm ? std::string(2, text[i]) : text.substr(i * 2, 2);
        color[static_cast<int>(i)] = static_cast<float>(std::stoi(digits, nullptr, 16)) / 255.0f;
    }
    return color;
}

}  // namespace tricircuit
