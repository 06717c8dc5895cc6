#pragma once
// The Bullet side of the physics world, shared by its source files and the physics components. Game code
// never includes this header.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "platform/geometry/mesh.hpp"
#include "platform/physics/dynamics_world.hpp"
#include "platform/physics/grid_mesh_shape.hpp"
#include "platform/physics/pair_create_func.hpp"
#include "platform/physics/sphere_mesh_algorithm.hpp"
#include "platform/physics/static_poses.hpp"
#include "platform/physics/trigger_box_algorithm.hpp"
#include "platform/physics/trigger_mesh_algorithm.hpp"

namespace engine {

class BodyFollower;
class Collider;
class Component;
class ConstantForce;
class Engine;
class Rigidbody;

// What a Bullet object stands for: userIndex says which, userPointer points at it.
enum class BulletOwner : int { Collider = 1, Body = 2 };
// How a Bullet object moves, in userIndex2: decides which pairs are worth testing.
enum class BulletMotion : int { Static = 0, Kinematic = 1, Dynamic = 2 };

// A triangle mesh prepared for collision once, shared by every collider using the same mesh.
struct MeshShape {
    MeshPtr mesh;
    std::unique_ptr<btTriangleIndexVertexArray> vertices;
    std::unique_ptr<GridMeshShape> shape;
    std::unique_ptr<btTriangleInfoMap> edges;

    // The shape (its tree and grid) of the mesh, which must be usable; then what solid colliders need of
    // it. Each touches this mesh shape alone, so several meshes may be built side by side.
    void Build();
    void BuildEdges();
};

// One overlapping or touching pair of colliders; a is on body 0 of the manifold, the normal points from
// b towards a.
struct ContactPair {
    std::uint64_t keyLow = 0, keyHigh = 0;  // collider ids, ordered
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 relativeVelocity{0.0f};  // of b relative to a
};

// The shape of a body without colliders: it touches nothing, and its bounds stay at one spot far away
// whatever the body does, so moving it never makes the broadphase look for new pairs.
class ParkedShape : public btEmptyShape {
public:
    void getAabb(const btTransform&, btVector3& aabbMin, btVector3& aabbMax) const override {
        aabbMin = btVector3(1e6f, 1e6f, 1e6f);
        aabbMax = aabbMin;
    }
};

// Bullet's pools of contact manifolds and pair algorithms, each filled in full when the world is made
// (its default of 4,096 of each is 4.4 MB resident): a 5-kart race has some 60 touching pairs at most, a
// 50-kart one some 460; past the pool Bullet takes them from the heap.
inline btDefaultCollisionConstructionInfo CollisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

struct PhysicsWorldState {
    PhysicsWorldState();
    ~PhysicsWorldState();

    btDefaultCollisionConfiguration configuration{CollisionPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::vector<std::unique_ptr<btCollisionAlgorithmCreateFunc>> ownTests;  // our pair tests, both orders
    ParkedShape emptyShape;

    std::vector<Rigidbody*> bodies;  // parents before children once sorted
    bool bodyOrderDirty = false;
    bool anyShapeDirty = false;
    std::vector<Collider*> colliders;
    StaticPoses staticPoses;                  // the static colliders' poses at the last sync that looked at them all
    std::vector<Collider*> pendingColliders;  // to be built before the next step or query
    std::vector<std::shared_ptr<btCollisionShape>> retiredShapes;  // freed once no body refers to them
    std::vector<Collider*> adopted, orphans;  // colliders changing bodies as one is added or removed
    // Bodies and colliders prepared since the last scene went: the lists keep room for them all.
    std::size_t preparedBodies = 0, preparedColliders = 0;
    std::vector<ConstantForce*> forces;
    std::vector<BodyFollower*> followers;
    bool followersToBind = false;  // some follower may not be bound to its bodies yet
    std::uint64_t nextColliderId = 1;
    std::uint64_t syncPass = 1;  // counts the syncs of the scene's poses to Bullet (the first is 2)
    // Ray casts whose layers hold only a few static colliders (a kart's ground rays against the track)
    // test those directly instead of walking the broadphase; the lists are rebuilt when colliders come,
    // go, are rebuilt, change layer or (static ones) move.
    std::uint64_t colliderGeneration = 0;
    struct DirectRayTargets {
        std::uint32_t mask = 0;
        std::uint64_t generation = ~std::uint64_t{0};
        bool direct = false;
        std::vector<const btCollisionObject*> objects;
        std::vector<btTransform> toLocal;   // the inverse of each object's world transform
        std::vector<btVector3> bounds;      // world bounds of each object, low and high
        std::vector<GridMeshShape*> grids;  // each object's gridded mesh shape, if it has one
        std::vector<char> identity;         // whether each object's world transform is the identity
    };
    std::vector<DirectRayTargets> directRayTargets;
    // The static colliders on the mask's layers when that is all they hold and they are few; else none.
    const DirectRayTargets* DirectTargets(std::uint32_t mask);
    std::unordered_map<const Mesh*, std::weak_ptr<MeshShape>> meshes;
    // The mesh's shape shared by its colliders; when it has none (or its address now holds another mesh),
    // one is registered unbuilt and `made` is set.
    std::shared_ptr<MeshShape> MeshShapeOf(const MeshPtr& mesh, bool& made) {
        std::shared_ptr<MeshShape> prepared = meshes[mesh.get()].lock();
        made = !prepared || prepared->mesh != mesh;
        if (made) {
            prepared = std::make_shared<MeshShape>();
            prepared->mesh = mesh;
            meshes[mesh.get()] = prepared;
        }
        return prepared;
    }
    std::vector<std::shared_ptr<MeshShape>> builtMeshes;  // built ahead of their colliders in one flush

    std::vector<ContactPair> current, previous;
    struct Event {
        bool enter;
        ContactPair pair;
    };
    std::vector<Event> events;
    std::vector<Component*> receivers;

    // The collider behind a Bullet object (the child's for a body made of several).
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    static Rigidbody* BodyOf(const btCollisionObject* object);
    // m/s, before the last step's solver acted.
    static glm::vec3 VelocityBefore(const btCollisionObject* object);

    void ScanContacts(float dt);
    void DeliverEvents(Engine& engine);
    void ForgetCollider(const Collider* collider);
    void RefreshContactMaterials();
};

// Installs Bullet's global contact callbacks (material combining, smooth triangle edges) once.
void InstallContactCallbacks();
// Contact values of two Bullet objects from their colliders' materials.
float CombinedFriction(const btCollisionObject* a, const btCollisionObject* b);
float CombinedBounciness(const btCollisionObject* a, const btCollisionObject* b);

}  // namespace engine
