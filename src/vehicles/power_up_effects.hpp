#pragma once
// Base of every power-up object. Each power-up a kart can use is an object below the kart carrying this
// component (or a subclass for a kind with its own flight or effect); firing switches it on (or a copy of
// it) and calls EnablePower, and the kind's DisablePower ends it and frees the player's slot. Karts that
// touch a power-up object react to its kind and flags in their own collision handling.
#include <functional>

#include "game/enums.hpp"
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/render/texture.hpp"
#include "platform/ui/image.hpp"

namespace tricircuit {

class CarAttributes;

class PowerUpEffects : public engine::Component {
public:
    // The race screen's slot bookkeeping: the race controller installs it while a race runs, so a
    // power-up ending here frees the slot that holds it.
    static inline std::function<void()> releasePlayerSlot;

    // Designer fields
    PowerUpType _type = PowerUpType::Attack;
    PowerUpLevel level = PowerUpLevel::Common;  // not read by the game
    float powerUpTimer = 6.0f;                  // s the slot's timer runs; also how long a hit's effect lasts
    engine::TexturePtr icon;                    // shown in the slot that holds it
    bool isExplosive = false;                   // a kart that collides with it is knocked away

    // Run-time state
    engine::Image* timer = nullptr;      // the radial timer of the slot holding it, assigned at the grant
    float lerpValue = 0.0f;              // s since it was fired
    bool powerEnable = false;            // from firing until it ends
    bool isActive = false;               // set at the grant, cleared when it ends
    bool isAI = false;                   // an AI kart's: no slot timer, no slot release
    CarAttributes* parentCar = nullptr;  // the owning kart's, on the root of the hierarchy

    void Awake() override;
    void Update() override;
    void DeclareFields(engine::FieldSet& f) override;

    // Ends the power-up; the base frees the player's slot.
    virtual void DisablePower();
    // Starts the power-up's own behaviour once its object (or copy) is on; the base does nothing.
    virtual void EnablePower() {}
};

}  // namespace tricircuit
