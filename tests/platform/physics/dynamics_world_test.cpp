#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

#include "bullet_test_mesh.hpp"
#include "platform/physics/dynamics_world.hpp"
#include "platform/physics/physics_world_state.hpp"

namespace tricircuit::testing {
namespace {

// One Bullet scene in a world of the given type: a floor, a thin wall, a ball falling on the floor, a
// fast swept ball shot at the wall, two spinning bodies without colliders (a kart's body and wheels on
// its sphere) and sleeping static objects of their own (the track's colliders) between them. Some pairs
// keep empty contact manifolds: a ball gliding inside the bounds of a ramp mesh before it lands on it,
// and a kinematic ball kept near a ball resting on the floor, their bounds overlapping, never touching.
template <class World>
struct Scene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &configuration};
    engine::ParkedShape parked;
    btBoxShape floorShape{btVector3(50, 1, 50)}, wallShape{btVector3(0.05f, 10, 10)};
    btSphereShape ballShape{0.5f};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    btCollisionObject* carried = nullptr;
    engine::BulletTestMesh rampMesh;
    std::unique_ptr<btBvhTriangleMeshShape> rampShape;
    btCollisionObject* ramp = nullptr;
    btRigidBody* kinematic = nullptr;

    btRigidBody* Add(btCollisionShape* shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        bodies.push_back(std::make_unique<btRigidBody>(mass, nullptr, shape, inertia));
        btRigidBody* b = bodies.back().get();
        b->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        world.addRigidBody(b);
        return b;
    }

    Scene() {
        Add(&floorShape, 0.0f, {0, -1, 0});
        Add(&wallShape, 0.0f, {10, 5, 20});
        btRigidBody* faller = Add(&ballShape, 1.0f, {0, 3, 0});
        faller->setLinearVelocity({2, 0, 1});
        btRigidBody* swept = Add(&ballShape, 1.0f, {5, 5, 20});
        swept->setGravity({0, 0, 0});
        swept->setLinearVelocity({200, 0, 0});
        swept->setCcdMotionThreshold(0.25f);
        swept->setCcdSweptSphereRadius(0.45f);
        btRigidBody* spinner = Add(&parked, 60.0f, {0, 2, -10});
        spinner->setMassProps(60.0f, {10, 10, 10});
        spinner->setDamping(0.1f, 0.7f);
        spinner->setAngularVelocity({0.5f, 2, 0});
        spinner->setActivationState(DISABLE_DEACTIVATION);
        for (const btVector3& at : {btVector3(3, 0.5f, 0), btVector3(-3, 0.5f, 1), btVector3(0, 0.5f, 40)})
            AddStatic(&ballShape, at);
        btRigidBody* wheels = Add(&parked, 20.0f, {1, 2, -10});
        wheels->setActivationState(DISABLE_DEACTIVATION);
        wheels->setLinearVelocity({0, 0, 3});
        // A kinematic trigger carried along (a kart's pick-up zone), awake like every moving object.
        statics.push_back(std::make_unique<btCollisionObject>());
        carried = statics.back().get();
        carried->setCollisionShape(&ballShape);
        carried->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        carried->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(-2, 0.5f, 0)));
        world.addCollisionObject(carried, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        carried->forceActivationState(DISABLE_DEACTIVATION);
        rampMesh.positions = {20, 0, -5, 30, 5, -5, 30, 5, 5, 20, 0, 5};
        rampMesh.indices = {0, 1, 2, 0, 2, 3};
        rampMesh.Finish();
        rampShape = std::make_unique<btBvhTriangleMeshShape>(&rampMesh.vertices, true);
        AddStatic(rampShape.get(), {0, 0, 0});
        ramp = statics.back().get();
        Add(&ballShape, 1.0f, {22, 4, 0})->setLinearVelocity({1, 0, 0});
        btRigidBody* rester = Add(&ballShape, 1.0f, {-6, 0.5f, 5});
        rester->setActivationState(DISABLE_DEACTIVATION);
        kinematic = Add(&ballShape, 0.0f, {-5.25f, 1.25f, 5.75f});
        kinematic->setCollisionFlags(kinematic->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        kinematic->setActivationState(DISABLE_DEACTIVATION);
        world.setForceUpdateAllAabbs(false);
    }

    // The step's empty manifolds with the ramp and with the kinematic ball.
    std::pair<int, int> EmptyManifolds() {
        std::pair<int, int> empty{0, 0};
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (m->getNumContacts() > 0) continue;
            if (m->getBody0() == ramp || m->getBody1() == ramp) ++empty.first;
            if (m->getBody0() == kinematic || m->getBody1() == kinematic) ++empty.second;
        }
        return empty;
    }

    void AddStatic(btCollisionShape* shape, const btVector3& at) {
        statics.push_back(std::make_unique<btCollisionObject>());
        btCollisionObject* o = statics.back().get();
        o->setCollisionShape(shape);
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        world.addCollisionObject(o, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        o->forceActivationState(ISLAND_SLEEPING);
    }

    // What the broadphase holds, in its own order: each stage's list of proxies, the pairs and the
    // count of bounds updates.
    std::vector<int> Broadphase() {
        std::vector<int> seen;
        for (btDbvtProxy* list : broadphase.m_stageRoots) {
            for (btDbvtProxy* p = list; p; p = p->links[1]) seen.push_back(p->m_uniqueId);
            seen.push_back(-1);
        }
        const btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            seen.push_back(pairs[i].m_pProxy0->m_uniqueId);
            seen.push_back(pairs[i].m_pProxy1->m_uniqueId);
        }
        seen.push_back(static_cast<int>(broadphase.m_updates_call));
        seen.push_back(broadphase.m_sets[0].m_leaves);
        return seen;
    }

    // Every object's island and solver marks, in the world's order.
    std::vector<float> Marks() {
        std::vector<float> marks;
        const btCollisionObjectArray& all = world.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i)
            for (float mark : {static_cast<float>(all[i]->getIslandTag()), static_cast<float>(all[i]->getCompanionId()),
                               all[i]->getHitFraction(), static_cast<float>(all[i]->getBroadphaseHandle()->m_uniqueId)})
                marks.push_back(mark);
        return marks;
    }
};

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// How the solver is given the islands: in groups of more than `batch` joints and manifolds, or island by
// island (batch 1), or all objects at once (islands not split).
struct Grouping {
    const char* name;
    int batch;
    bool split;
};

void StepBothWorlds(const Grouping& grouping) {
    Scene<btDiscreteDynamicsWorld> bullet;
    Scene<engine::DynamicsWorld> ours;
    ours.world.SetFixedBoundsShape(&ours.parked);
    ours.world.SetTreeBroadphase(&ours.broadphase);
    for (auto* world :
         {static_cast<btDiscreteDynamicsWorld*>(&bullet.world), static_cast<btDiscreteDynamicsWorld*>(&ours.world)}) {
        world->getSolverInfo().m_minimumSolverBatchSize = grouping.batch;
        world->getSimulationIslandManager()->setSplitIslands(grouping.split);
    }
    bool slept = false;
    std::pair<int, int> empty{0, 0};
    for (int step = 0; step < 330; ++step) {
        for (auto* scene : {&bullet.bodies, &ours.bodies}) (*scene)[4]->applyTorque({0, 30, 5});
        // The ball stopped on the floor falls asleep (and drops out of the bounds updates); woken with a
        // kick, it moves on as in Bullet's world.
        if (step == 180)
            for (auto* scene : {&bullet.bodies, &ours.bodies}) {
                (*scene)[2]->setLinearVelocity({0, 0, 0});
                (*scene)[2]->setAngularVelocity({0, 0, 0});
            }
        if (step == 310) {
            slept = ours.bodies[2]->getActivationState() == ISLAND_SLEEPING;
            for (auto* scene : {&bullet.bodies, &ours.bodies}) {
                (*scene)[2]->activate(true);
                (*scene)[2]->setLinearVelocity({1, 5, 0});
            }
        }
        const btTransform carriedTo(btQuaternion::getIdentity(), btVector3(-2.0f + 0.1f * step, 0.5f, 0.0f));
        bullet.carried->setWorldTransform(carriedTo);
        ours.carried->setWorldTransform(carriedTo);
        const btTransform kinematicTo(btQuaternion::getIdentity(),
                                      btVector3(-5.25f + 0.002f * (step % 40), 1.25f, 5.75f));
        bullet.kinematic->setWorldTransform(kinematicTo);
        ours.kinematic->setWorldTransform(kinematicTo);
        // Objects that leave and come back reorder the world's objects (a removed one's place goes to
        // the last); a static object moved by game code gets its new bounds at once.
        if (step == 30) {
            bullet.world.removeRigidBody(bullet.bodies[2].get());
            ours.world.removeRigidBody(ours.bodies[2].get());
        }
        if (step == 31) {
            bullet.world.addRigidBody(bullet.bodies[2].get());
            ours.world.addRigidBody(ours.bodies[2].get());
        }
        if (step == 50) {
            bullet.world.removeCollisionObject(bullet.statics[0].get());
            ours.world.removeCollisionObject(ours.statics[0].get());
            bullet.AddStatic(&bullet.floorShape, {0, -40, 0});
            ours.AddStatic(&ours.floorShape, {0, -40, 0});
        }
        // New dampings are damped by as Bullet does from the next step on.
        if (step == 100)
            for (auto* scene : {&bullet.bodies, &ours.bodies}) (*scene)[4]->setDamping(0.3f, 0.05f);
        if (step == 70) {
            const auto move = [](auto& scene) {
                btCollisionObject* moved = scene.statics[1].get();
                moved->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.5f, -10)));
                scene.world.updateSingleAabb(moved);
            };
            move(bullet);
            move(ours);
        }
        bullet.world.stepSimulation(0.02f, 0, 0.02f);
        ours.world.stepSimulation(0.02f, 0, 0.02f);
        ASSERT_EQ(bullet.Broadphase(), ours.Broadphase()) << "step " << step;
        ASSERT_EQ(bullet.Marks(), ours.Marks()) << "step " << step;
        const std::pair<int, int> emptyNow = ours.EmptyManifolds();
        empty.first += emptyNow.first;
        empty.second += emptyNow.second;
        for (std::size_t i = 0; i < bullet.bodies.size(); ++i) {
            const btRigidBody& a = *bullet.bodies[i];
            const btRigidBody& b = *ours.bodies[i];
            ASSERT_TRUE(SameBits(a.getWorldTransform(), b.getWorldTransform())) << "body " << i << " step " << step;
            ASSERT_TRUE(SameBits(a.getInterpolationWorldTransform(), b.getInterpolationWorldTransform()))
                << "body " << i << " step " << step;
            ASSERT_TRUE(SameBits(a.getLinearVelocity(), b.getLinearVelocity())) << "body " << i << " step " << step;
            ASSERT_TRUE(SameBits(a.getAngularVelocity(), b.getAngularVelocity())) << "body " << i << " step " << step;
        }
    }
    EXPECT_LT(ours.bodies[3]->getWorldTransform().getOrigin().x(), 10.0f) << "the swept ball stopped at the wall";
    EXPECT_TRUE(slept) << "the faller fell asleep on the floor";
    EXPECT_GT(ours.bodies[2]->getWorldTransform().getOrigin().y(), 1.0f) << "the woken faller flew up";
    EXPECT_GT(empty.first, 0) << "the glider kept an empty manifold with the ramp";
    EXPECT_GT(empty.second, 0) << "the resting ball kept an empty manifold with the kinematic ball";
    EXPECT_LT(ours.bodies[6]->getWorldTransform().getOrigin().x(), 20.0f) << "the glider rolled down the ramp";
}

TEST(DynamicsWorldTest, StepsEveryBodyExactlyAsBulletsOwnWorld) {
    for (const Grouping& grouping : {Grouping{"groups of 128", 128, true}, Grouping{"island by island", 1, true},
                                     Grouping{"groups of 3", 3, true}, Grouping{"islands not split", 128, false}}) {
        SCOPED_TRACE(grouping.name);
        StepBothWorlds(grouping);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace tricircuit::testing
