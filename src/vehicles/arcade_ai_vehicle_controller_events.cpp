// An AI kart's reactions to the race around it: power-up pickups and their firing, track boost pads,
// obstacles, waypoints passed, knock-backs and the slow-down effects of power-up hits.
#include <string>

#include "platform/base/log.hpp"
#include "platform/base/random.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "vehicles/arcade_ai_vehicle_controller.hpp"
#include "vehicles/power_hit.hpp"
#include "vehicles/power_up_effects.hpp"
#include "vehicles/race_state.hpp"

namespace tricircuit {

namespace {

constexpr int kProjectileLayer = 9;

engine::GameObject* RootOf(engine::GameObject* object) {
    while (object && object->parent()) object = object->parent();
    return object;
}

}  // namespace

// --- pickups and firing ---------------------------------------------------------------------------

void ArcadeAiVehicleController::EnableRandomPower() {
    if (currentPowerIndex == maxPowerCount || powerUps.empty()) return;
    randomIndex = engine::Random::Range(0, static_cast<int>(powerUps.size()));
    PowerUpEffects* power = powerUps[randomIndex];
    if (!power) return;
    power->isAI = true;
    power->isActive = true;
    // The same power-up may be picked more than once.
    activatedPowers.push_back(power);
    ++currentPowerIndex;
}

engine::Routine ArcadeAiVehicleController::FiringRoutine() {
    co_await engine::WaitForSeconds(4);
    EnablePower();
}

void ArcadeAiVehicleController::EnablePower() {
    if (activatedPowers.empty()) return;
    randomPowerActive = engine::Random::Range(0, static_cast<int>(activatedPowers.size()));
    PowerUpEffects* power = activatedPowers[randomPowerActive];
    power->powerEnable = true;
    engine::GameObject* object = power->gameObject();
    if (object->layer == kProjectileLayer) {
        // A projectile flies as a copy; the kart keeps the original for the next pickup.
        projectile = power->FireCopy(gameObject());
        if (auto* copy = projectile ? projectile->GetComponent<PowerUpEffects>() : nullptr) copy->EnablePower();
    } else {
        object->SetActive(true);
        power->EnablePower();
    }
    ++firedCount;
    activatedPowers.erase(activatedPowers.begin() + randomPowerActive);
    if (activatedPowers.empty()) currentPowerIndex = 0;
}

engine::Routine ArcadeAiVehicleController::HideAfter(engine::GameObject* object, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    object->SetActive(false);
}

engine::Routine ArcadeAiVehicleController::ShowAfter(engine::GameObject* object, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    object->SetActive(true);
}

// --- triggers -------------------------------------------------------------------------------------

void ArcadeAiVehicleController::OnTriggerEnter(engine::Collider* other) {
    if (!other || RaceState::Current().Finished()) return;
    engine::GameObject* box = other->gameObject();
    if (box->CompareTag("PowerUp")) {
        if (!carAttributes || carAttributes->PowerUps.empty()) return;
        EnableRandomPower();
        if (engine::GameObject* effect = carAttributes->powerCatchEffect) {
            effect->SetActive(true);
            StartCoroutine(HideAfter(effect, 1.8f));
        }
        box->SetActive(false);
        StartCoroutine(ShowAfter(box, 3.0f));
        StartCoroutine(FiringRoutine());
    } else if (box->CompareTag("Obstacles")) {
        CancelInvoke("ResetCar");
        Invoke("ResetCar", 0.5f);
    } else if (box->CompareTag("Reset")) {
        // Fallen off the track: back to the last waypoint at once, as the player's kart is.
        ResetCar();
    } else if (box->CompareTag("PathBooster")) {
        if (!carAttributes || carAttributes->isBooster) return;
        CancelInvoke("DisableBoost");
        for (engine::GameObject* flame : carAttributes->Boosters)
            if (flame) flame->SetActive(true);
        normalSpeed = accelaration;
        accelaration += carAttributes->boostVelocity;
        carAttributes->isBooster = true;
        Invoke("DisableBoost", 3.0f);
    } else if (box->CompareTag("waypoint")) {
        lastActivePos = box;
    }
}

void ArcadeAiVehicleController::DisableBoost() {
    if (!carAttributes) return;
    for (engine::GameObject* flame : carAttributes->Boosters)
        if (flame) flame->SetActive(false);
    accelaration = normalSpeed;
    carAttributes->isBooster = false;
}

// --- collisions -----------------------------------------------------------------------------------

void ArcadeAiVehicleController::KnockAway(const glm::vec3& force) {
    if (!carBody) return;
    getHit = true;
    ++hitCount;
    carBody->constraints = engine::RigidbodyConstraints::None;
    carBody->AddForce(force);
    Invoke("ResetCar", 3.0f);
}

void ArcadeAiVehicleController::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    collidedPower = other->GetComponent<PowerUpEffects>();
    if (other->layer == kProjectileLayer) {
        if (!collidedPower) return;
        if (collidedPower->isExplosive) KnockAway({forceamount * 70.0f, forceamount * 50.0f, 0.0f});
    }
    if (other->CompareTag("Obstacles")) {
        CancelInvoke("ResetCar");
        Invoke("ResetCar", 0.5f);
    }
    // Karts touch with their drive spheres; the tag sits on the kart's root object.
    engine::GameObject* kart = RootOf(other);
    if (kart->CompareTag("Player")) {
        const auto* attributes = kart->GetComponent<CarAttributes>();
        if (attributes && attributes->isdestructible) KnockAway({forceamount * 40.0f, forceamount * 50.0f, 0.0f});
    }
    if (!collidedPower || powerEffectMeshes.empty()) return;
    switch (collidedPower->_type) {
        case PowerUpType::HeavyBall: HeavyBallSlowDown(); break;
        case PowerUpType::ReverseControl: ReverseControls(); break;
        case PowerUpType::DragBall: DragBallSlowdown(); break;
        case PowerUpType::FireBall: OnFire(); break;
        default: break;
    }
}

void ArcadeAiVehicleController::OnCollisionExit(const engine::Collision& collision) {
    // A knocked-away kart that bounces off an obstacle keeps the reset that ends its knock-back, or it
    // would never drive again.
    if (getHit) return;
    if (collision.gameObject && collision.gameObject->CompareTag("Obstacles")) CancelInvoke("ResetCar");
}

void ArcadeAiVehicleController::ResetCar() {
    // Before the first waypoint trigger there is no reset point: the kart stays where it is, but the
    // rest of the reset still ends a knock-back.
    if (lastActivePos) PlaceAbove(*gameObject(), carBody, *lastActivePos);
    if (carBody)
        carBody->constraints =
            engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ;
    getHit = false;
    ++resetCount;
    CancelInvoke("ResetCar");
}

// --- effects of power-up hits ---------------------------------------------------------------------

void ArcadeAiVehicleController::HeavyBallSlowDown() { Effect(PowerUpType::HeavyBall); }
void ArcadeAiVehicleController::DragBallSlowdown() { Effect(PowerUpType::DragBall); }
void ArcadeAiVehicleController::OnFire() { Effect(PowerUpType::FireBall); }
// An AI kart's steering is never mirrored: reversed controls slow it down like the other hits.
void ArcadeAiVehicleController::ReverseControls() { Effect(PowerUpType::ReverseControl); }

void ArcadeAiVehicleController::Effect(PowerUpType kind) {
    EffectToactive = nullptr;
    for (PowerHit* mesh : powerEffectMeshes)
        if (mesh && mesh->powerName == kind) {
            EffectToactive = mesh->gameObject();
            break;
        }
    if (!EffectToactive) return;
    ++hitCount;
    normalSpeed = accelaration;
    EffectToactive->SetActive(true);
    accelaration = 9.0f;
    StartCoroutine(EffectRoutine(collidedPower ? collidedPower->powerUpTimer : 6.0f));
}

// normalSpeed is one value for every running effect and boost: a slow-down that starts during another
// records the slowed 9 and restores it, as the player's kart does; a boost pad during a slow-down later
// restores the slowed value, and a slow-down during a boost the boosted one.
engine::Routine ArcadeAiVehicleController::EffectRoutine(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (EffectToactive) EffectToactive->SetActive(false);
    accelaration = normalSpeed;
}

}  // namespace tricircuit
