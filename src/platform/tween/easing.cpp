/*
 * Maps linear progress to eased progress with one stateless formula per curve. The curves run from
 * 0 at t = 0 to 1 at t = 1, and t is not clamped here.
 */
#include "platform/tween/easing.hpp"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Four parabolas of equal steepness that meet at 1, because n equals d squared. At t = 1/d the
// first gives n * (1/d) * (1/d) = 1, and the second gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    // c1 sets the overshoot: InBack at t = 0.5 gives about 0.3377 - 0.4254 = -0.0877.
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InSine: return 1.0f - std::cos(t * pi / 2.0f);
        case Ease::OutSine: return std::sin(t * pi / 2.0f);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1.0f) / 2.0f;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c2 + 1.0f) * (t * 2.0f - 2.0f) + c2) + 2.0f) / 2.0f;
        case Ease::OutBounce: return OutBounce(t);
        case Ease::OutElastic:
            // The formula gives about 1.0005 at t = 1, so the ends are returned exactly.
            if (t <= 0.0f || t >= 1.0f) return t;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * pi / 3.0f)) + 1.0f;
    }
    return t;
}

}  // namespace engine
