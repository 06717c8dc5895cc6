/*
 * Starts tweens on the engine's tween engine that carry one UI value from where it stands now to a
 * target. Each function reads the start value at the call, hands over the component's object as
 * the owner, and passes a setter wrapped by Guarded.
 */
#include "platform/ui/ui_tweens.hpp"

#include "platform/core/engine.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"

namespace engine::ui {
namespace {
// The setter of a component's value; does nothing once the component itself was destroyed (a tween
// owned by the object outlives a component removed from it).
template <class C, class F>
auto Guarded(C& component, F apply) {
    // The engine pointer is captured by itself because the component may be gone when the setter
    // runs and can then no longer be asked for it.
    Engine* engine = &component.engine();
    C* target = &component;
    return [engine, target, apply](auto v) {
        if (engine->IsAlive(target)) apply(*target, v);
    };
}
}  // namespace

TweenHandle TweenValue(Slider& slider, float to, float duration) {
    return slider.engine().tweens.Value(slider.gameObject(), slider.value, to, duration,
                                        Guarded(slider, [](Slider& s, float v) { s.SetValue(v); }));
}

// The tween engine moves three-component vectors here, so z is filled with 0 and dropped again in
// the setter.
TweenHandle TweenAnchoredPosition(RectTransform& rect, glm::vec2 to, float duration) {
    const glm::vec2 from = rect.anchoredPosition;
    return rect.engine().tweens.Vector(
        rect.gameObject(), glm::vec3(from, 0.0f), glm::vec3(to, 0.0f), duration,
        Guarded(rect, [](RectTransform& r, glm::vec3 v) { r.anchoredPosition = glm::vec2(v); }));
}

// Writes x alone, so y can be changed by other code while this runs.
TweenHandle TweenAnchoredPositionX(RectTransform& rect, float to, float duration) {
    return rect.engine().tweens.Value(rect.gameObject(), rect.anchoredPosition.x, to, duration,
                                      Guarded(rect, [](RectTransform& r, float v) { r.anchoredPosition.x = v; }));
}

TweenHandle TweenFillAmount(Image& image, float to, float duration) {
    return image.engine().tweens.Value(image.gameObject(), image.fillAmount, to, duration,
                                       Guarded(image, [](Image& i, float v) { i.fillAmount = v; }));
}

}  // namespace engine::ui
