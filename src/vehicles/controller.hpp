#pragma once
// Base of both kart controllers: the four effect operations that power-ups call on a kart.
#include "platform/core/component.hpp"

namespace tricircuit {

class Controller : public engine::Component {
public:
    virtual void ReverseControls() {}
    virtual void HeavyBallSlowDown() {}
    virtual void DragBallSlowdown() {}
    virtual void OnFire() {}

protected:
    Controller* controller = nullptr;  // itself, set when the kart is created
};

}  // namespace tricircuit
