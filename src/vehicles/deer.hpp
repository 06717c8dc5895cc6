#pragma once
// A scenery deer: held keys set the boolean parameters of its animation controller and switch its two
// dust effects, with three short timed follow-ups. On a device without a keyboard no key is held, so the
// deer plays its controller's default state.
#include "platform/animation/animator.hpp"
#include "platform/core/component.hpp"
#include "platform/render/particle_system.hpp"

namespace tricircuit {

class Deer : public engine::Component {
public:
    // Designer fields
    engine::Animator* deer = nullptr;
    engine::ParticleSystem* dust = nullptr;        // trotting dust
    engine::ParticleSystem* dustgallop = nullptr;  // galloping dust

    void Update() override;
    void DeclareFields(engine::FieldSet& f) override;

private:
    // Follow-ups started by name; every start runs on its own.
    void walk();
    void trot();
    void idle();
    void Set(std::initializer_list<const char*> on, std::initializer_list<const char*> off);
    void Dust(bool trotting, bool galloping);
};

}  // namespace tricircuit
