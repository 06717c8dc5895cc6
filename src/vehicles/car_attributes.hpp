#pragma once
// The data every kart (player and AI) shares with its power-ups and the garage: boost state, surface
// particle looks, the chase camera, launch points and the kart's controller.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/virtual_camera.hpp"
#include "vehicles/power_up_effects.hpp"
#include "vehicles/surface_type.hpp"

namespace tricircuit {

class Controller;

class CarAttributes : public engine::Component {
public:
    // Designer fields
    std::vector<engine::GameObject*> Boosters;         // flames switched on during a boost
    float boostVelocity = 0.0f;                        // boost strength (a factor near 1)
    std::vector<Terrain> surfaces;                     // surface particle looks, one per kind
    engine::VirtualCamera* chaseCamera = nullptr;      // the camera rig following this kart
    engine::GameObject* projectilePosition = nullptr;  // where projectiles leave the kart
    engine::GameObject* followTarget = nullptr;        // what seeker rockets fired by this kart aim at
    engine::GameObject* powerCatchEffect = nullptr;    // shown for 1.8 s when a pickup is collected
    engine::Rigidbody* carRigidBody = nullptr;         // the body a spring pushes
    // The kart's power-up objects, below the kart. Empty: the kart cannot collect pickups.
    std::vector<PowerUpEffects*> PowerUps;

    // Run-time state
    bool isBooster = false;       // a boost is running
    bool isdestructible = false;  // knocks AI karts away on contact
    Controller* mainController = nullptr;

    // Parks copies of each projectile power-up ahead of the race, so that firing takes no new object: two,
    // as a kart may hold the same power-up twice and fire the second while the first still flies. Keeps
    // room among the kart's children for a fired copy of each (a copy flies from under the kart).
    void Start() override {
        constexpr int kCopiesParked = 2;
        for (PowerUpEffects* power : PowerUps)
            if (power) power->PrepareCopies(kCopiesParked);
        gameObject()->ReserveChildren(gameObject()->childCount() + PowerUps.size());
    }

    void DeclareFields(engine::FieldSet& f) override {
        f("Boosters", Boosters)("boostVelocity", boostVelocity)("surfaces", surfaces)("chaseCamera", chaseCamera);
        f("projectilePosition", projectilePosition)("followTarget", followTarget);
        f("powerCatchEffect", powerCatchEffect)("carRigidBody", carRigidBody)("PowerUps", PowerUps);
        f("isBooster", isBooster)("isdestructible", isdestructible);
    }
};

}  // namespace tricircuit
