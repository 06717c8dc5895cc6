#pragma once
// One skidding wheel point of an AI kart: the same marks and dust as the player's, except that its marks
// are never cleared early; they fade by the trail's own lifetime.
#include "platform/physics/collider.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/trail_renderer.hpp"
#include "vehicles/arcade_ai_vehicle_controller.hpp"

namespace tricircuit {

class AiSkidMarks : public engine::Component {
public:
    // Designer fields
    ArcadeAiVehicleController* AicarController = nullptr;

    // Run-time state
    engine::TrailRenderer* skidMark = nullptr;
    engine::ParticleSystem* smoke = nullptr;

    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void DeclareFields(engine::FieldSet& f) override { f("AicarController", AicarController); }
};

}  // namespace tricircuit
