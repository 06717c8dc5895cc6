#include "presentation/rotate_anim.hpp"

#include "platform/core/engine.hpp"

namespace tricircuit {

void RotateAnim::Step() {
    engine::GameObject* object = gameObject();
    const glm::quat start = transform().localRotation;
    engine()
        .tweens
        .Value(object, 0.0f, val, 1.0f,
               [object, start](float degrees) {
                   object->transform.localRotation = start * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
               })
        .SetUseTimeScale(true)
        .OnComplete([this] { Step(); });
}

void RotateAnim::OnDisable() { engine().tweens.CancelAll(gameObject()); }

}  // namespace tricircuit
