#pragma once
// One skidding wheel point of the player's kart: while the kart slides sideways on the ground it lays a
// skid mark (the trail renderer on this object) and throws up surface-coloured dust (the particle system
// of its first child). Entering a ground trigger tells the kart which surface it is on.
#include "platform/physics/collider.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/trail_renderer.hpp"
#include "vehicles/arcade_vehicle_controller.hpp"

namespace tricircuit {

// A kart driving straight drifts a little sideways all the time; a mark shows a slide faster than this (m/s).
constexpr float kSkidSlideSpeed = 1.0f;

// Shared by the player's and the AI's skid points: a trigger with a SurfaceType selects the kart's
// matching terrain (none when the kart has no look for it); one without clears only the surface.
template <class Kart>
void EnterSurface(Kart& kart, engine::Collider* other) {
    kart.currentSurface = other ? other->gameObject()->template GetComponent<SurfaceType>() : nullptr;
    if (!kart.currentSurface) return;
    kart.currentTerrain = nullptr;
    if (!kart.carAttributes) return;
    for (const Terrain& t : kart.carAttributes->surfaces)
        if (t.surfaceType == kart.currentSurface->surfaceType) {
            kart.currentTerrain = &t;
            return;
        }
}

class SkidMarks : public engine::Component {
public:
    // Designer fields
    ArcadeVehicleController* carController = nullptr;

    // Run-time state
    engine::TrailRenderer* skidMark = nullptr;
    engine::ParticleSystem* smoke = nullptr;

    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void DeclareFields(engine::FieldSet& f) override { f("carController", carController); }

    float fadeOutSpeedValue() const { return fadeOutSpeed; }

private:
    float fadeOutSpeed = 0.0f;  // grows by half the step time while not skidding; past 1 the mark clears
};

}  // namespace tricircuit
