#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/dynamics_world.hpp"
#include "platform/physics/physics_world_state.hpp"

namespace tricircuit::testing {
namespace {

// One Bullet scene in a world of the given type: a floor, a thin wall, a ball falling on the floor, a
// fast swept ball shot at the wall and a spinning body without colliders (a kart's body on its sphere).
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
    }
};

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

TEST(DynamicsWorldTest, StepsEveryBodyExactlyAsBulletsOwnWorld) {
    Scene<btDiscreteDynamicsWorld> bullet;
    Scene<engine::DynamicsWorld> ours;
    ours.world.SetFixedBoundsShape(&ours.parked);
    for (int step = 0; step < 120; ++step) {
        for (auto* scene : {&bullet.bodies, &ours.bodies}) (*scene)[4]->applyTorque({0, 30, 5});
        bullet.world.stepSimulation(0.02f, 0, 0.02f);
        ours.world.stepSimulation(0.02f, 0, 0.02f);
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
    EXPECT_NEAR(ours.bodies[2]->getWorldTransform().getOrigin().y(), 0.5f, 0.05f) << "the faller rests on the floor";
}

}  // namespace
}  // namespace tricircuit::testing
