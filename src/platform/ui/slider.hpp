#pragma once
// A UI slider: a value between a minimum and a maximum, drawn as a filled bar by the UI layer.
#include <algorithm>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace engine {

class Slider : public Component {
public:
    // Designer fields
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;

    void SetValue(float v) { value = std::clamp(v, minValue, maxValue); }
    float normalizedValue() const { return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f; }
    void DeclareFields(FieldSet& f) override { f("minValue", minValue)("maxValue", maxValue)("value", value); }
};

}  // namespace engine
