#pragma once
// Easing curves: progress 0..1 in, eased progress out (Back and Elastic overshoot).

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

float Evaluate(Ease ease, float t);

}  // namespace engine
