/*
 * Turns the player kart's sideways speed into trail and dust output in the physics step. Awake
 * finds the trail and the particle system, FixedUpdate drives both from one slide test, and the
 * trigger handler updates the terrain that gives the dust its colour and rate.
 */
#include "vehicles/skid_marks.hpp"

#include <cmath>

#include "platform/core/engine.hpp"
#include "vehicles/race_state.hpp"

namespace tricircuit {

void SkidMarks::Awake() {
    smoke = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
    if (smoke && gameObject()->childCount() > 0) gameObject()->GetChild(0)->SetActive(true);
    skidMark = gameObject()->GetComponent<engine::TrailRenderer>();
    if (skidMark) {
        skidMark->emitting = false;
        skidMark->startWidth = 0.5f;
    }
}

void SkidMarks::FixedUpdate() {
    if (!smoke || !carController || !skidMark) return;
    const bool emits = carController->grounded() && std::abs(carController->carVelocity.x) > kSkidSlideSpeed;
    skidMark->emitting = emits;
    if (emits) {
        fadeOutSpeed = 0.0f;
    } else {
        // At a 0.02 s step this adds 0.01, so a mark is cleared after about 2 s without skidding;
        // a new skid restarts the count.
        fadeOutSpeed += engine().time.fixedDeltaTime * 0.5f;
        if (fadeOutSpeed > 1.0f) skidMark->Clear();
    }
    if (RaceState::Current().Started()) {
        const Terrain* terrain = carController->currentTerrain;
        if (terrain) smoke->startColor = terrain->particleColor;
        smoke->Play();
        // Before the kart has crossed any surface there is no dust to throw: the step ends here.
        if (emits && !terrain) return;
        // The return above guarantees a terrain whenever emits is true here.
        smoke->emissionRate = emits ? terrain->emissionRate : 0.0f;
    }
    if (emits) smoke->Play();
    else smoke->Stop();
}

void SkidMarks::OnDisable() {
    if (skidMark) skidMark->SetEnabled(false);
}

void SkidMarks::OnTriggerEnter(engine::Collider* other) {
    if (carController) EnterSurface(*carController, other);
}

}  // namespace tricircuit
