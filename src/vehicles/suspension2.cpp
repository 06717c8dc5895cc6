/*
 * Applies a spring and damper force to the vehicle body at this object's position in each physics
 * step whose downward ray hits something.
 */
#include "vehicles/suspension2.hpp"

#include "platform/core/engine.hpp"
#include "platform/physics/physics_world.hpp"
#include "vehicles/race_state.hpp"

namespace tricircuit {

void Suspension2::FixedUpdate() {
    if (!RaceState::Current().Started() || !vehicleBody) return;
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(engine());
    if (!physics) return;
    const engine::Transform& t = transform();
    const glm::vec3 up = t.up();
    engine::RaycastHit hit;
    if (!physics->Raycast(t.position(), -up, hit, suspensionDistanceConstant + wheelRadius)) return;
    previousSuspensionDistance = currentSuspensionDistance;
    // Compression, not length: with a rest length of 1 m and a radius of 0.5 m, a hit at 1.2 m
    // gives 1 - 0.7 = 0.3 m, so 9000 N at 30000 N/m.
    currentSuspensionDistance = suspensionDistanceConstant - (hit.distance - wheelRadius);
    springVelocity = (currentSuspensionDistance - previousSuspensionDistance) / engine().time.fixedDeltaTime;
    springForce = springConstant * currentSuspensionDistance;
    damperForce = damperConstant * springVelocity;
    vehicleBody->AddForceAtPosition(up * (springForce + damperForce), t.position());
}

}  // namespace tricircuit
