#pragma once
// Value processors that bindings and actions list by name: "Clamp(min=-2,max=2)", "Invert",
// "Scale(factor=2)", "AxisDeadzone(min=0.1,max=0.9)", "Normalize(min=0,max=1)", and their two-axis
// forms "InvertVector2", "ScaleVector2(x=1,y=2)", "NormalizeVector2", "StickDeadzone(min=0.1,max=0.9)".
#include <optional>

#include <glm/glm.hpp>

#include "platform/input/name_and_parameters.hpp"

namespace engine {

class InputProcessor {
public:
    // Nothing for an unknown processor name.
    static std::optional<InputProcessor> Create(const NameAndParameters& spec);

    glm::vec2 Process(glm::vec2 value) const;

private:
    enum class Kind {
        Clamp,
        Invert,
        Scale,
        AxisDeadzone,
        Normalize,
        InvertVector2,
        ScaleVector2,
        NormalizeVector2,
        StickDeadzone
    };

    Kind kind_ = Kind::Clamp;
    float a_ = 0.0f;  // min, factor or x, by kind
    float b_ = 0.0f;  // max or y, by kind
    float c_ = 0.0f;  // Normalize's zero
};

}  // namespace engine
