#include "presentation/rotate_anim.hpp"

#include <cmath>

#include "platform/core/engine.hpp"

namespace tricircuit {

// std::fmod(degrees, 360) for the angles a turn runs through, without the library call on every frame:
// below a turn it is the angle itself, and up to 2^22 degrees (a day of turning) the angle less its whole
// turns, which float gives exactly there (the whole turns are an integer below 2^22 and the remainder a
// multiple of the angle's own step). Other angles go to the library.
float RotateAnim::WithinATurn(float degrees) {
    if (degrees >= 0.0f && degrees < 360.0f) return degrees;
    if (!(degrees >= 360.0f && degrees < 4194304.0f)) return std::fmod(degrees, 360.0f);
    const float turns = static_cast<float>(static_cast<int>(degrees / 360.0f));
    float rest = degrees - turns * 360.0f;
    // The quotient may have rounded up or down by one turn.
    if (rest < 0.0f) rest += 360.0f;
    else if (rest >= 360.0f) rest -= 360.0f;
    return rest;
}

// One endless tween per enable: each loop adds `val` degrees to the last, so the turn runs on without
// starting (and allocating) a new tween every second.
void RotateAnim::Step() {
    // The turn is only ever looked at: a run that draws no frame leaves the object standing.
    if (!engine().framesDrawn()) return;
    engine::GameObject* object = gameObject();
    start_ = transform().localRotation;
    engine()
        .tweens
        .Value(object, 0.0f, val, 1.0f,
               [this](float degrees) {
                   transform().localRotation =
                       start_ * glm::angleAxis(glm::radians(WithinATurn(degrees)), glm::vec3(0, 1, 0));
               })
        .SetUseTimeScale(true)
        .SetLoops(-1, engine::LoopType::Incremental);
}

void RotateAnim::OnDisable() { engine().tweens.CancelAll(gameObject()); }

}  // namespace tricircuit
