#pragma once
// A menu camera the player drags sideways with a finger or the mouse; released, it springs back to its
// resting x.
#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class DragCam : public engine::Component {
public:
    // Designer fields
    float dragSpeed = 2.0f;   // m per screen width of drag, per frame
    float leftLimit = 0.0f;   // m, world x below which drags are ignored
    float rightLimit = 0.0f;  // m, world x above which drags are ignored

    // Run-time state
    float xValue = 0.0f;
    glm::vec3 dragOrigin{0.0f};  // pixels, where the press began
    glm::vec3 initpos{0.0f};     // the main camera's position at start

    void Start() override;
    void Update() override;
    void DeclareFields(engine::FieldSet& f) override {
        f("dragSpeed", dragSpeed)("leftLimit", leftLimit)("rightLimit", rightLimit);
    }
};

}  // namespace tricircuit
