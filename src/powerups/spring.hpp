#pragma once
// A spring trap dropped on the track: it falls from the kart as a trigger, plants itself solid on the
// road (layer 6), and for the rest of its 6 s launches every kart that runs into it, its owner included.
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "vehicles/power_up_effects.hpp"

namespace tricircuit {

class Spring : public PowerUpEffects {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void EnablePower() override;
    void DisablePower() override;

    bool planted() const { return isPlanted; }

private:
    engine::Routine EndRoutine();
    void Plant();
    void SetTrigger(bool trigger);

    // Run-time state
    engine::Rigidbody* rb = nullptr;
    bool isPlanted = false;
};

}  // namespace tricircuit
