#pragma once
// A finish line trigger across the lap line: the player's kart entering it at the end of its last lap
// finishes the race, once.
#include "platform/core/component.hpp"

namespace tricircuit {

class FinishLine : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace tricircuit
