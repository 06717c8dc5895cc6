/*
 * Evaluates a piecewise cubic curve through time-ordered keys and converts it from and to JSON.
 * Constructors, AddKey and the JSON reader all end in Prepare, which sorts the keys and replaces
 * NaN slopes, so Evaluate can search by time and use the slopes unchecked. The autoSlope_ flags
 * run parallel to keys_ and remember which keys had both slopes computed, so that a later AddKey
 * can have them computed again.
 */
#include "platform/math/animation_curve.hpp"

#include <algorithm>
#include <numeric>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { Prepare(); }
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Prepare(); }

// Computed slopes go back to NaN, the mark Prepare looks for. This has to happen before the new
// key is added and sorted in, while the indices of autoSlope_ still match those of keys_.
void AnimationCurve::AddKey(const Keyframe& key) {
    // Computed slopes are recomputed with the new neighbour.
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (i < autoSlope_.size() && autoSlope_[i]) keys_[i].inTangent = keys_[i].outTangent = std::nanf("");
    keys_.push_back(key);
    Prepare();
}

void AnimationCurve::Prepare() {
    // Stable, so keys with equal times keep the order they were given in, which decides the values
    // on either side of a jump.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    const std::size_t n = keys_.size();
    autoSlope_.assign(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        Keyframe& k = keys_[i];
        const bool missingIn = std::isnan(k.inTangent), missingOut = std::isnan(k.outTangent);
        if (!missingIn && !missingOut) continue;
        autoSlope_[i] = missingIn && missingOut;
        float slope = 0.0f;
        // End keys and local peaks are flat; between, the slope of the neighbours, limited so the curve
        // stays between its keys (designers draw these curves as monotone ramps).
        if (i > 0 && i + 1 < n) {
            const Keyframe& a = keys_[i - 1];
            const Keyframe& b = keys_[i + 1];
            // The lower bound on the time difference avoids a division by zero between keys at the
            // same time.
            const float left = (k.value - a.value) / std::max(k.time - a.time, 1e-6f);
            const float right = (b.value - k.value) / std::max(b.time - k.time, 1e-6f);
            if (left * right > 0.0f) {
                slope = (b.value - a.value) / std::max(b.time - a.time, 1e-6f);
                // Three times the flatter neighbouring slope is the known bound that keeps a cubic
                // Hermite segment monotone. For keys (0,0), (1,1), (2,10), left is 1 and right 9;
                // the middle key's slope would be 5 and is limited to 3.
                const float limit = 3.0f * std::min(std::abs(left), std::abs(right));
                slope = std::clamp(slope, -limit, limit);
            }
        }
        if (missingIn) k.inTangent = slope;
        if (missingOut) k.outTangent = slope;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // NaN is caught here because it would compare false in the range checks and break the search
    // below.
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Finds the first key later than time. Time now lies strictly between the first and last key,
    // so the result is neither begin nor end and has a key before it.
    const auto after =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *after;
    const Keyframe& a = *(after - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // The slopes are per unit of time while s runs from 0 to 1, hence the factor span. With flat
    // keys (0,0) and (2,4), time 0.5 gives s = 0.25 and h01 = 0.15625, so the result is 0.625.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void FieldCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& curve, LoadContext& context) {
    const Json* list = &j;
    if (j.is_object()) {
        auto it = j.find("keys");
        if (it == j.end()) throw FieldError("a curve is {\"keys\": [...]} or an array of keys");
        list = &*it;
    }
    if (!list->is_array()) throw FieldError("a curve's keys are an array, found " + std::string(list->type_name()));
    std::vector<Keyframe> keys;
    keys.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& k = (*list)[i];
        Keyframe key;
        const auto number = [&](const Json& v, const char* what) {
            if (!v.is_number())
                throw FieldError("key " + std::to_string(i) + ": " + what + " must be a number, found " +
                                 v.type_name());
            return v.get<float>();
        };
        if (k.is_array()) {
            if (k.size() != 2 && k.size() != 4)
                throw FieldError("key " + std::to_string(i) + ": expected [time, value] or [time, value, in, out]");
            key.time = number(k[0], "time");
            key.value = number(k[1], "value");
            if (k.size() == 4) {
                key.inTangent = number(k[2], "inTangent");
                key.outTangent = number(k[3], "outTangent");
            }
        } else if (k.is_object()) {
            if (!k.contains("time") || !k.contains("value"))
                throw FieldError("key " + std::to_string(i) + ": needs \"time\" and \"value\"");
            key.time = number(k["time"], "time");
            key.value = number(k["value"], "value");
            if (k.contains("inTangent")) key.inTangent = number(k["inTangent"], "inTangent");
            if (k.contains("outTangent")) key.outTangent = number(k["outTangent"], "outTangent");
        } else {
            throw FieldError("key " + std::to_string(i) + ": expected an array or an object");
        }
        if (!std::isfinite(key.time) || !std::isfinite(key.value))
            throw FieldError("key " + std::to_string(i) + ": time and value must be finite");
        keys.push_back(key);
    }
    (void)context;
    // Assigned only once every key has been read, so a FieldError leaves the old curve untouched.
    curve = AnimationCurve(std::move(keys));
}

Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& curve) {
    Json keys = Json::array();
    // Computed slopes are written out as numbers too, so reading the result back takes them as
    // given.
    for (const Keyframe& k : curve.keys_)
        keys.push_back(
            {{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
    return Json{{"keys", std::move(keys)}};
}

}  // namespace engine
