/*
 * Turns a parsed name and its parameters into a small value processor, then runs it on two-axis
 * values. Create matches the name ignoring case and packs the parameters into a_, b_ and c_, whose
 * meaning depends on the kind; Process switches on that kind and reads them back the same way. The
 * single-axis kinds change x and pass y through. Nothing is remembered between calls, so a result
 * depends on the input and the stored parameters alone.
 */
#include "platform/input/input_processor.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Deadzone(float value, float min, float max) {
    const float magnitude = std::abs(value);
    if (magnitude < min) return 0.0f;
    const float scaled = max > min ? std::min((magnitude - min) / (max - min), 1.0f) : 1.0f;
    return std::copysign(scaled, value);
}

// The result is not clamped: with min 0, max 10 and zero 4, 1 gives -0.75, 7 gives 0.5 and 13
// gives 1.5.
float Normalize(float value, float min, float max, float zero) {
    if (max == min) return 0.0f;
    if (zero < min) zero = min;
    // Values on the negative side of the zero point map to -1..0, the rest to 0..1.
    if (value < zero) {
        const float span = zero - min;
        return span > 0.0f ? -(zero - value) / span : 0.0f;
    }
    const float span = max - zero;
    return span > 0.0f ? (value - zero) / span : 0.0f;
}

}  // namespace

std::optional<InputProcessor> InputProcessor::Create(const NameAndParameters& spec) {
    InputProcessor p;
    const std::string& n = spec.name;
    if (EqualsIgnoreCase(n, "Clamp")) {
        p.kind_ = Kind::Clamp;
        p.a_ = spec.Get("min", 0.0f);
        p.b_ = spec.Get("max", 0.0f);
    } else if (EqualsIgnoreCase(n, "Invert")) {
        p.kind_ = Kind::Invert;
    } else if (EqualsIgnoreCase(n, "Scale")) {
        p.kind_ = Kind::Scale;
        p.a_ = spec.Get("factor", 1.0f);
    } else if (EqualsIgnoreCase(n, "AxisDeadzone")) {
        p.kind_ = Kind::AxisDeadzone;
        p.a_ = spec.Get("min", 0.125f);
        p.b_ = spec.Get("max", 0.925f);
    } else if (EqualsIgnoreCase(n, "Normalize")) {
        p.kind_ = Kind::Normalize;
        p.a_ = spec.Get("min", 0.0f);
        p.b_ = spec.Get("max", 1.0f);
        // Without a zero parameter the zero point is min, so min..max maps to 0..1.
        p.c_ = spec.Get("zero", p.a_);
    } else if (EqualsIgnoreCase(n, "InvertVector2")) {
        p.kind_ = Kind::InvertVector2;
        p.a_ = spec.Get("invertX", 1.0f);
        p.b_ = spec.Get("invertY", 1.0f);
    } else if (EqualsIgnoreCase(n, "ScaleVector2")) {
        p.kind_ = Kind::ScaleVector2;
        p.a_ = spec.Get("x", 1.0f);
        p.b_ = spec.Get("y", 1.0f);
    } else if (EqualsIgnoreCase(n, "NormalizeVector2")) {
        p.kind_ = Kind::NormalizeVector2;
    } else if (EqualsIgnoreCase(n, "StickDeadzone")) {
        p.kind_ = Kind::StickDeadzone;
        p.a_ = spec.Get("min", 0.125f);
        p.b_ = spec.Get("max", 0.925f);
    } else {
        return std::nullopt;
    }
    return p;
}

glm::vec2 InputProcessor::Process(glm::vec2 v) const {
    switch (kind_) {
        // std::clamp needs the lower limit first, so swapped parameters are put in order here.
        case Kind::Clamp: return {std::clamp(v.x, std::min(a_, b_), std::max(a_, b_)), v.y};
        case Kind::Invert: return {-v.x, v.y};
        case Kind::Scale: return {v.x * a_, v.y};
        case Kind::AxisDeadzone: return {Deadzone(v.x, a_, b_), v.y};
        case Kind::Normalize: return {Normalize(v.x, a_, b_, c_), v.y};
        case Kind::InvertVector2: return {a_ != 0.0f ? -v.x : v.x, b_ != 0.0f ? -v.y : v.y};
        case Kind::ScaleVector2: return {v.x * a_, v.y * b_};
        case Kind::NormalizeVector2: {
            const float length = glm::length(v);
            return length > 0.0f ? v / length : v;
        }
        case Kind::StickDeadzone: {
            const float length = glm::length(v);
            // A zero vector has no direction, and dividing by its length would give NaN.
            if (length == 0.0f) return v;
            return v / length * std::abs(Deadzone(length, a_, b_));
        }
    }
    return v;
}

}  // namespace engine
