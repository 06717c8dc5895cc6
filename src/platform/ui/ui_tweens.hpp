#pragma once
// Tweens of UI values on the engine's tween engine: a slider's value, a rectangle's anchored position,
// an image's fill. Like every engine tween they run on real time unless told otherwise, and stop when
// the object goes.
#include <glm/glm.hpp>

#include "platform/tween/tween.hpp"

namespace engine {

class Image;
class RectTransform;
class Slider;

namespace ui {

// From the current value to `to` over `duration` seconds.
TweenHandle TweenValue(Slider& slider, float to, float duration);
TweenHandle TweenAnchoredPosition(RectTransform& rect, glm::vec2 to, float duration);
TweenHandle TweenAnchoredPositionX(RectTransform& rect, float to, float duration);
TweenHandle TweenFillAmount(Image& image, float to, float duration);

}  // namespace ui
}  // namespace engine
