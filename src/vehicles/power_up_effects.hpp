#pragma once
// Base of every power-up object. Each power-up a kart can use is an object below the kart carrying this
// component (or a subclass for a kind with its own flight or effect); firing switches it on (or a copy of
// it) and calls EnablePower, and the kind's DisablePower ends it and frees the player's slot. Karts that
// touch a power-up object react to its kind and flags in their own collision handling.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/enums.hpp"
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/render/texture.hpp"
#include "platform/ui/image.hpp"

namespace tricircuit {

class CarAttributes;

class PowerUpEffects : public engine::Component {
public:
    // Power-up objects on this layer are projectiles: each firing flies a copy (FireCopy).
    static constexpr int kProjectileLayer = 9;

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

private:
    std::uint64_t original_ = 0;              // on a copy: the object it was copied from
    std::vector<std::uint64_t> spentCopies_;  // on an original: its parked copies

public:
    void Awake() override;
    void Update() override;
    void DeclareFields(engine::FieldSet& f) override;

    // Ends the power-up; the base frees the player's slot.
    virtual void DisablePower();

    // A copy of this power-up's object under `parent`, switched on, for a projectile that flies as a
    // copy. A spent copy handed back with ParkCopy is used again before a new one is made, so firing
    // allocates nothing once each projectile has flown.
    engine::GameObject* FireCopy(engine::GameObject* parent);
    // Makes parked copies of a projectile's switched-off object up to `count`, so that its first firings
    // in a race allocate nothing either (nothing for other power-ups, nor for copies).
    void PrepareCopies(int count);
    // Ends a copy made by FireCopy: switched off and kept for the next firing. False for an object that is
    // not such a copy (the caller destroys it as before).
    bool ParkCopy();
    // The object this one was copied from by FireCopy; 0 for anything else.
    std::uint64_t original() const { return original_; }
    // Starts the power-up's own behaviour once its object (or copy) is on; the base does nothing.
    virtual void EnablePower() {}
};

}  // namespace tricircuit
