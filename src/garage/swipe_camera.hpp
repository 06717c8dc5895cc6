#pragma once
// Moves its object with the pointer: it follows the drag from where the press began, eased.
#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class SwipeCamera : public engine::Component {
public:
    // Run-time state
    glm::vec3 hit_position{0.0f};      // pointer position when the press began
    glm::vec3 current_position{0.0f};  // pointer position now
    glm::vec3 camera_position{0.0f};   // the object's position when the press began

    void Update() override;
};

}  // namespace tricircuit
