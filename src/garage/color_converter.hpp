#pragma once
// The colour text form of the save profile: eight upper-case hexadecimal digits, red, green, blue, alpha.
#include <string>

#include <glm/glm.hpp>

#include "platform/core/singleton.hpp"

namespace tricircuit {

class ColorConverter : public engine::Singleton<ColorConverter> {
public:
    // Each channel times 255, rounded to the nearest integer (halves to the even neighbour), clamped to
    // 0..255; white is "FFFFFFFF".
    static std::string ConverToHTMLString(const glm::vec4& color);
    // Reads "RRGGBBAA" (also "RRGGBB", "RGB", "RGBA"); text that is no colour logs a warning and gives white.
    static glm::vec4 ConverToRGB(const std::string& text);
};

}  // namespace tricircuit
