#pragma once
// An effect object below a kart that shows a power-up's hit on it (the heavy ball dragging behind, the
// reversed-controls swirl); the kart switches it on for the effect's time.
#include "game/enums.hpp"
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class PowerHit : public engine::Component {
public:
    // Designer fields
    PowerUpType powerName = PowerUpType::HeavyBall;  // the kind whose hit this object shows

    void DeclareFields(engine::FieldSet& f) override { f("powerName", powerName); }
};

}  // namespace tricircuit
