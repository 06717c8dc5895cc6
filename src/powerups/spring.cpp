/*
 * Takes a spring from falling to planted and back to its kart. EnablePower detaches it as a
 * trigger with a dynamic body and starts the timer; touching the track layer calls Plant, which
 * makes the box solid and freezes the body, so that karts then arrive through OnCollisionEnter and
 * get the launch force. DisablePower restores the trigger and the kinematic body for another use.
 */
#include "powerups/spring.hpp"

#include "platform/core/engine.hpp"
#include "powerups/power_up_end.hpp"
#include "vehicles/car_attributes.hpp"

namespace tricircuit {

namespace {

constexpr int kTrackLayer = 6;
// At a 0.02 s step the upward part gives 2400 * 0.02 = 48 N s, which lifts a 4 kg body at 12 m/s.
const glm::vec3 kLaunchForce{1200.0f, 2400.0f, 0.0f};  // N in world axes, for one physics step

engine::GameObject* RootOf(engine::GameObject* object) {
    while (object && object->parent()) object = object->parent();
    return object;
}

}  // namespace

void Spring::SetTrigger(bool trigger) {
    // Rebuilds the box only when the flag really changes, so planting twice costs nothing here.
    if (auto* box = gameObject()->GetComponent<engine::BoxCollider>(); box && box->isTrigger != trigger) {
        box->isTrigger = trigger;
        box->Rebuild();
    }
}

void Spring::EnablePower() {
    gameObject()->SetParent(nullptr, true);
    SetTrigger(true);
    rb = gameObject()->GetComponent<engine::Rigidbody>();
    if (rb) {
        rb->isKinematic = false;
        rb->constraints = engine::RigidbodyConstraints::None;
        rb->constraints = engine::RigidbodyConstraints::FreezeRotation;
    }
    isPlanted = false;
    StartCoroutine(EndRoutine());
}

engine::Routine Spring::EndRoutine() {
    co_await engine::WaitForSeconds(6);
    DisablePower();
}

void Spring::Plant() {
    SetTrigger(false);
    if (rb) {
        rb->SetVelocity(glm::vec3(0.0f));
        rb->constraints = engine::RigidbodyConstraints::FreezeAll;
    }
    isPlanted = true;
}

void Spring::OnTriggerEnter(engine::Collider* other) {
    if (other && other->gameObject()->layer == kTrackLayer) Plant();
}

void Spring::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->layer == kTrackLayer) Plant();
    // Karts touch with their drive spheres; the tag sits on the kart's root object.
    engine::GameObject* kart = RootOf(other);
    // Tested on the root, since the object that was hit may be a child without the tag.
    if (!kart->CompareTag("AI") && !kart->CompareTag("Player")) return;
    const auto* attributes = kart->GetComponent<CarAttributes>();
    if (attributes && attributes->carRigidBody) attributes->carRigidBody->AddForce(kLaunchForce);
}

void Spring::DisablePower() {
    if (parentCar) gameObject()->SetParent(parentCar->gameObject(), false);
    gameObject()->SetActive(false);
    SetTrigger(true);
    transform().localPosition = glm::vec3(0.0f);
    transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (rb) rb->isKinematic = true;
    isPlanted = false;
    ResetPowerUpFields(*this);
    PowerUpEffects::DisablePower();
}

}  // namespace tricircuit
