#pragma once
// The physics back-end on Bullet: steps the simulation once per fixed step, keeps scene transforms and
// bodies in sync both ways, delivers trigger and collision enter/exit to the components of both objects,
// and answers ray and sphere casts. Components find it with PhysicsWorld::Of(engine).
//
// Per fixed step, after every FixedUpdate:
//   1. pending colliders are built; objects moved by game code (or kinematic ones) are moved in Bullet;
//      body settings (mass, drag, constraints...) and constant forces are applied
//   2. one Bullet step of exactly the fixed step
//   3. spin caps and frozen axes are enforced, followers are put on their targets
//   4. transforms of simulated bodies are written back, parents first
//   5. contact pairs are compared with the previous step's: enter and exit events
// Bodies set to interpolate are shown between their last two steps from the frame's steps to its end.
#include <array>
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/subsystem.hpp"
#include "platform/physics/physics_types.hpp"

namespace engine {

class BodyFollower;
class Collider;
class ConstantForce;
class Engine;
class Rigidbody;
struct PhysicsWorldState;

class PhysicsWorld : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Of(const Engine& engine);

    // Settings
    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& g);
    // rad/s; bodies without their own cap use it (raising it lets fast-rolling spheres spin freely).
    float defaultMaxAngularVelocity() const { return defaultMaxAngularVelocity_; }
    void SetDefaultMaxAngularVelocity(float radiansPerSecond) { defaultMaxAngularVelocity_ = radiansPerSecond; }
    // Whether queries with UseGlobal hit triggers.
    bool queriesHitTriggers = true;

    // The collision matrix: every layer collides with every layer unless told otherwise.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    LayerMask CollisionMaskOf(int layer) const { return layerMasks_[static_cast<std::size_t>(layer & 31)]; }

    // Queries against the state of the last step. The direction need not be unit length.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                 LayerMask mask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 LayerMask mask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere swept from origin; colliders it overlaps at the start are not reported.
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                    float maxDistance, LayerMask mask = kDefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // A number that stays the same while ray and sphere casts against the mask's layers keep their
    // answers: those layers hold only static colliders (a handful) and none came, went, was rebuilt or
    // moved since. 0 when the layers hold something that moves, or many: then nothing is promised.
    std::uint64_t StaticLayersVersion(LayerMask mask);

    // Subsystem
    void FixedStep(Engine& engine, float dt) override;
    // Interpolating bodies' objects go back to where the last step left them before the frame's game
    // code, and are shown between their last two steps after the frame's steps.
    void BeginFrame(Engine& engine) override;
    void AfterFixedSteps(Engine& engine) override;

    // Registration, by the physics components themselves.
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void ShapeChanged(Collider* collider);
    // A collider or body made at load or copied, active or not: its shape is built and the lists get room
    // for it, so that switching it on later allocates nothing (physics_prepare.cpp).
    void Prepare(Collider* collider);
    void Prepare(Rigidbody* body);
    void SceneUnloading(Engine& engine, Scene& scene) override;
    void AddConstantForce(ConstantForce* force);
    void RemoveConstantForce(ConstantForce* force);
    void AddFollower(BodyFollower* follower);
    void RemoveFollower(BodyFollower* follower);
    // The follower that shares contacts and forces of a body, if any.
    BodyFollower* FollowerOf(const Rigidbody* target) const;

    std::size_t bodyCount() const;
    std::size_t colliderCount() const;
    PhysicsWorldState& state() { return *state_; }

    // Builds the colliders made since the last step or query and binds new followers, as every step and
    // query does first; code that skips a query it would have made calls it to keep the world the same.
    void Flush();

private:
    void BuildCollider(Collider* collider);
    // The mesh shapes the colliders waiting to be built need, built side by side (mesh_shape_builds.cpp).
    void BuildMeshShapes();
    void SyncSceneToBullet(float dt);
    void AfterStep();
    void WriteBack();
    void RecordStepPoses();
    void UpdateLayerMasks();

    std::unique_ptr<PhysicsWorldState> state_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    float defaultMaxAngularVelocity_ = 7.0f;
    std::array<LayerMask, kLayerCount> layerMasks_;
};

}  // namespace engine
