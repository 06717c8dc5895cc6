/*
 * Each physics step switches the trail and the dust on while the kart is grounded and sliding
 * sideways fast enough, and off otherwise.
 */
#include "vehicles/ai_skid_marks.hpp"

#include <cmath>

#include "vehicles/race_state.hpp"
#include "vehicles/skid_marks.hpp"

namespace tricircuit {

void AiSkidMarks::Awake() {
    smoke = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
    skidMark = gameObject()->GetComponent<engine::TrailRenderer>();
    if (skidMark) {
        skidMark->emitting = false;
        skidMark->startWidth = 0.5f;
    }
}

void AiSkidMarks::FixedUpdate() {
    if (!AicarController || !skidMark) return;
    const bool emits = AicarController->grounded() && std::abs(AicarController->carVelocity.x) > kSkidSlideSpeed;
    skidMark->emitting = emits;
    // The trail is already set by now, so marks can appear before the race has started, while dust
    // cannot.
    if (!RaceState::Current().Started() || !smoke) return;
    if (emits) {
        const Terrain* terrain = AicarController->currentTerrain;
        if (terrain) smoke->startColor = terrain->particleColor;
        smoke->Play();
        // With no terrain known, the dust keeps its last colour and emission rate, which is 0
        // after a slide has ended.
        if (!terrain) return;
        smoke->emissionRate = terrain->emissionRate;
    } else {
        smoke->Stop();
        smoke->emissionRate = 0.0f;
    }
}

void AiSkidMarks::OnDisable() {
    if (skidMark) skidMark->SetEnabled(false);
}

void AiSkidMarks::OnTriggerEnter(engine::Collider* other) {
    if (AicarController) EnterSurface(*AicarController, other);
}

}  // namespace tricircuit
