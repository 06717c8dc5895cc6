#include "presentation/rotate_anim.hpp"

#include <cmath>

#include "platform/core/engine.hpp"

namespace tricircuit {

// One endless tween per enable: each loop adds `val` degrees to the last, so the turn runs on without
// starting (and allocating) a new tween every second.
void RotateAnim::Step() {
    engine::GameObject* object = gameObject();
    start_ = transform().localRotation;
    engine()
        .tweens
        .Value(object, 0.0f, val, 1.0f,
               [this](float degrees) {
                   transform().localRotation =
                       start_ * glm::angleAxis(glm::radians(std::fmod(degrees, 360.0f)), glm::vec3(0, 1, 0));
               })
        .SetUseTimeScale(true)
        .SetLoops(-1, engine::LoopType::Incremental);
}

void RotateAnim::OnDisable() { engine().tweens.CancelAll(gameObject()); }

}  // namespace tricircuit
