/*
 * Adds the platform's interface, audio, render and physics component types to a registry, giving
 * the physics types the order number -50.
 */
#include "game/register.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/body_follower.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/constant_force.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/register_render.hpp"
#include "platform/ui/register_ui.hpp"

namespace tricircuit {

void RegisterPlatformComponents(engine::ComponentRegistry& registry) {
    engine::RegisterUIComponents(registry);
    registry.Add<engine::AudioSource>("AudioSource");
    engine::RegisterRenderComponents(registry);
    // Bodies and shapes exist before game components of the same objects wake up.
    registry.Add<engine::PhysicMaterial>("PhysicMaterial", -50);
    // A new body or shape type needs the same -50, or a game component that looks for it while
    // waking could run before it is ready.
    registry.Add<engine::Rigidbody>("Rigidbody", -50);
    registry.Add<engine::SphereCollider>("SphereCollider", -50);
    registry.Add<engine::BoxCollider>("BoxCollider", -50);
    registry.Add<engine::MeshCollider>("MeshCollider", -50);
    registry.Add<engine::ConstantForce>("ConstantForce", -50);
    registry.Add<engine::BodyFollower>("BodyFollower", -50);
}

}  // namespace tricircuit
