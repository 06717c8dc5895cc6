/*
 * Starts endless spins for designer events: the bound operation looks an object up by path and
 * hands it to the function that builds the looping tween.
 */
#include "presentation/tween_functions.hpp"

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"

namespace tricircuit {

void TweenFunctions::RotateObject(engine::GameObject* objectToRotate) {
    if (!objectToRotate) return;
    const glm::quat start = objectToRotate->transform.localRotation;
    engine()
        .tweens
        .Value(objectToRotate, 0.0f, -360.0f, kTurnSeconds,
               [objectToRotate, start](float degrees) {
                   // Each step is worked out from the captured start rotation, not from the last
                   // step, so rounding does not build up; half a lap, 1.25 s in, stands at -180
                   // degrees.
                   objectToRotate->transform.localRotation =
                       start * glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
               })
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetUseTimeScale(true);
}

void TweenFunctions::RotateObjectAt(std::string path) {
    engine::GameObject* object = engine().Find(path);
    if (!object) {
        engine::Log::Warning("TweenFunctions on '" + gameObject()->Path() + "': no active object at '" + path + "'");
        return;
    }
    RotateObject(object);
}

void TweenFunctions::DeclareFields(engine::FieldSet& f) {
    f.Operation("RotateObject", &TweenFunctions::RotateObjectAt);
}

}  // namespace tricircuit
