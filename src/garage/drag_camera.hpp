#pragma once
// The menu's camera rig: dragging moves it sideways within its limits; released, it glides back to the
// showroom's rest position x = -2.2 (not to where it started).
#include <glm/glm.hpp>

#include "platform/core/singleton.hpp"

namespace tricircuit {

class DragCamera : public engine::Singleton<DragCamera> {
public:
    static constexpr float kRestX = -2.2f;  // m

    // Designer fields
    float dragSpeed = 2.0f;  // world units per viewport width of pointer offset
    float leftLimit = -6.0f;
    float rightLimit = 2.0f;

    // Run-time state
    bool isDrag = true;
    float xValue = 0.0f;
    glm::vec3 dragOrigin{0.0f};
    glm::vec3 initpos{0.0f};  // the main camera's position at start (kept, not used further)

    // Bound to UI events: switches dragging on or off.
    void SetDrag(bool on) { isDrag = on; }

    void Start() override;
    void Update() override;
    void DeclareFields(engine::FieldSet& f) override;
};

}  // namespace tricircuit
