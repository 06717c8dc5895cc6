/*
 * Binds each physics component type to a string name in the registry it is given, all with the
 * same order value, kWorld. The string is a key of its own: renaming a type leaves the registered
 * name as it was.
 */
#include "platform/physics/register_physics.hpp"

#include "platform/core/execution_order.hpp"
#include "platform/physics/body_follower.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/constant_force.hpp"
#include "platform/physics/rigidbody.hpp"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Add<PhysicMaterial>("PhysicMaterial", order::kWorld);
    registry.Add<Rigidbody>("Rigidbody", order::kWorld);
    registry.Add<SphereCollider>("SphereCollider", order::kWorld);
    registry.Add<BoxCollider>("BoxCollider", order::kWorld);
    registry.Add<MeshCollider>("MeshCollider", order::kWorld);
    registry.Add<ConstantForce>("ConstantForce", order::kWorld);
    registry.Add<BodyFollower>("BodyFollower", order::kWorld);
}

}  // namespace engine
