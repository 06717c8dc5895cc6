#pragma once
// A finish line trigger: the player's kart entering it finishes the race, once.
#include "platform/core/component.hpp"

namespace tricircuit {

class FinishLine : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace tricircuit
