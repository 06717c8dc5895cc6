#pragma once
// Driving a race with one thumb on a touch screen, when the player chose it (the "OneHandTouch"
// preference): the kart accelerates by itself once the race is on, a finger dragged sideways anywhere on
// the lower half of the screen steers in proportion to how far it went from where it came down, and a
// short tap fires the power-up in the first filled slot. The two-thumb pads are hidden meanwhile.
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class OneHandTouchDrive : public engine::Component {
public:
    // Designer fields
    engine::GameObject* twoThumbControls = nullptr;  // hidden while one-hand driving is on
    float fullSteerDrag = 0.12f;                     // share of the screen width a finger moves for full steering
    float tapSeconds = 0.25f;                        // a touch shorter than this...
    float tapSlop = 0.03f;                           // ...moving less than this share of the width is a tap

    bool active() const { return active_; }
    void Update() override;
    void OnDisable() override;
    void DeclareFields(engine::FieldSet& f) override;

private:
    void Release();
    void FirePowerUp();

    // Run-time state
    bool active_ = false;
    long long finger_ = -1;  // the steering finger, -1 when none
    glm::vec2 downAt_{0.0f};
    double downTime_ = 0.0;
    float maxMove_ = 0.0f;   // px, the farthest the finger went from where it came down
    bool throttle_ = false;  // moveV written
};

}  // namespace tricircuit
