#pragma once
// A response curve drawn by designers: key frames (time, value, in and out slopes) joined by cubic
// Hermite segments, held flat before the first key and after the last.
//
// Designer form: {"keys": [[0, 0], [0.05, 0.5], {"time": 0.2, "value": 1, "inTangent": 0, "outTangent": 0}]}
// (or the bare array). A key written as [time, value] or without tangents gets smooth slopes that never
// overshoot its neighbours; [time, value, in, out] gives them explicitly.
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "platform/core/fields.hpp"

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per unit of time) on each side; NaN until a smooth slope is computed.
    float inTangent = std::numeric_limits<float>::quiet_NaN();
    float outTangent = std::numeric_limits<float>::quiet_NaN();
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    std::size_t length() const { return keys_.size(); }
    // Adds a key (kept in time order); smooth slopes are recomputed for keys without their own.
    void AddKey(const Keyframe& key);

private:
    friend struct FieldCodec<AnimationCurve>;
    // Sorts the keys and fills every missing slope.
    void Prepare();

    std::vector<Keyframe> keys_;
    std::vector<bool> autoSlope_;  // per key: its slopes were computed, not given
};

template <>
struct FieldCodec<AnimationCurve> {
    static void Read(const Json& j, AnimationCurve& curve, LoadContext& context);
    static Json Write(const AnimationCurve& curve);
};

}  // namespace engine
