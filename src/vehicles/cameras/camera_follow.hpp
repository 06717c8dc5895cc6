#pragma once
// Keeps the camera at the offset it had to an object when play started; the camera's rotation is left
// alone.
#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class CameraFollow : public engine::Component {
public:
    // Designer fields
    engine::GameObject* player = nullptr;

    void Start() override;
    void LateUpdate() override;
    void DeclareFields(engine::FieldSet& f) override { f("player", player); }

private:
    glm::vec3 offset{0.0f};  // m, camera position minus the player's
};

}  // namespace tricircuit
