/*
 * Steps rigid bodies through a physics world and compares their speeds and positions with figures
 * worked out by hand. Bodies come from the fixture's helpers; a test sets speeds, forces or
 * transforms between steps, then reads back the body or its object's transform. The expected
 * values rest on a fixed step of 0.02 s, so 50 steps make one second. Bodies made within one test
 * share a world, so they are spaced apart unless they are meant to touch.
 */
#include <cmath>

#include "platform/physics/constant_force.hpp"
#include "platform/physics/physic_material.hpp"
#include "platform/physics/physics_fixture.hpp"

namespace tricircuit::testing {
namespace {

using engine::ForceMode;
using engine::RigidbodyConstraints;

// At drag 2 one step multiplies speed by 1 - 2 * 0.02 = 0.96, so 10 becomes 9.6; at angular drag 5
// the spin goes from 4 to 4 * 0.9 = 3.6. Ten steps leave 10 * 0.96^10 = 6.648.
TEST_F(PhysicsTest, DragScalesVelocityByOneMinusDragTimesStepEachStep) {
    engine::Rigidbody* b = FreeBody("Ball");
    b->drag = 2.0f;
    b->angularDrag = 5.0f;
    b->maxAngularVelocity = 50.0f;
    b->SetVelocity({10.0f, 0.0f, 0.0f});
    b->SetAngularVelocity({0.0f, 4.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(b->velocity().x, 9.6f, 1e-4f);
    EXPECT_NEAR(b->angularVelocity().y, 3.6f, 1e-4f);
    Steps(9);
    EXPECT_NEAR(b->velocity().x, 6.648f, 1e-3f);  // 4 % less each step
    // A drag beyond one step's worth stops the body.
    b->drag = 80.0f;
    // The plain formula gives 1 - 80 * 0.02 = -0.6, which would throw the body backwards, so the
    // factor must stop at zero. The check after this step is exact for that reason.
    Steps(1);
    EXPECT_EQ(b->velocity().x, 0.0f);
}

TEST_F(PhysicsTest, GravityPullsOnlyBodiesThatUseIt) {
    engine::Rigidbody* falling = Ball("Falling", {0, 100, 0});
    engine::Rigidbody* floating = FreeBody("Floating", {5, 100, 0});
    // One second of free fall reaches 9.81 m/s and drops the ball about 5 m, from 100 to near 95,
    // hence the bound of 96.
    Steps(50);
    EXPECT_NEAR(falling->velocity().y, -9.81f, 0.01f);
    EXPECT_LT(falling->gameObject()->transform.position().y, 96.0f);
    EXPECT_EQ(floating->velocity().y, 0.0f);
    EXPECT_FLOAT_EQ(floating->gameObject()->transform.position().y, 100.0f);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float amount;
        float expectedChange;  // m/s after one step, mass 2 kg
    };
    const Case cases[] = {
        {ForceMode::Force, 100.0f, 100.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f, 5.0f},
        {ForceMode::VelocityChange, 3.0f, 3.0f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        // Bodies of earlier cases stay in the world, so each new one starts 10 m further along x,
        // clear of them.
        engine::Rigidbody* b = FreeBody("Body", {x += 10.0f, 10.0f, 0.0f});
        b->mass = 2.0f;
        Steps(1);
        b->AddForce({c.amount, 0.0f, 0.0f}, c.mode);
        Steps(1);
        EXPECT_NEAR(b->velocity().x, c.expectedChange, 1e-4f) << "mode " << static_cast<int>(c.mode);
        // No force is added before this step: a Force carried over would take the change from 1
        // m/s to 2 m/s.
        Steps(1);
        EXPECT_NEAR(b->velocity().x, c.expectedChange, 1e-4f) << "forces last one step only";
    }
}

TEST_F(PhysicsTest, ForceAtAPositionAlsoTurnsTheBody) {
    engine::Rigidbody* b = FreeBody("Body");
    Steps(1);
    // The arm (1, 0, 0) crossed with the force (0, 0, 10) gives a torque of (0, -10, 0), so the
    // spin is about y alone.
    b->AddForceAtPosition({0.0f, 0.0f, 10.0f}, b->position() + glm::vec3(1.0f, 0.0f, 0.0f));
    Steps(1);
    EXPECT_GT(b->velocity().z, 0.0f);
    // A push forward on the right-hand side turns the body left: negative spin about up.
    EXPECT_LT(b->angularVelocity().y, 0.0f);
}

TEST_F(PhysicsTest, SpinIsCappedByTheBodyOrTheWorldDefault) {
    engine::Rigidbody* byDefault = FreeBody("Default", {0, 10, 0});
    engine::Rigidbody* own = FreeBody("Own", {5, 10, 0});
    own->maxAngularVelocity = 30.0f;
    Steps(1);
    byDefault->SetAngularVelocity({20.0f, 0.0f, 0.0f});
    own->SetAngularVelocity({20.0f, 0.0f, 0.0f});
    byDefault->AddTorque({0.0f, 0.0f, 1000.0f}, ForceMode::VelocityChange);
    Steps(1);
    // The cap must come after damping: 7 damped by the 0.1 % seen on the other body would be
    // 6.993, outside the tolerance.
    EXPECT_NEAR(glm::length(byDefault->angularVelocity()), 7.0f, 1e-3f);
    // Below its own cap of 30 the body loses only one step's angular damping: 20 * 0.999 = 19.98.
    EXPECT_NEAR(glm::length(own->angularVelocity()), 19.98f, 1e-3f);
    // The new default must also reach a body that already exists and set no maximum of its own;
    // under the old one, 50 would be cut to 7.
    world->SetDefaultMaxAngularVelocity(100.0f);
    byDefault->SetAngularVelocity({50.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_GT(byDefault->angularVelocity().x, 49.0f);
}

TEST_F(PhysicsTest, FrozenAxesNeitherMoveNorTurn) {
    engine::Rigidbody* b = Ball("Ball", {0, 10, 0});
    b->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX;
    Steps(1);
    b->SetVelocity({1.0f, 5.0f, 0.0f});
    b->SetAngularVelocity({3.0f, 2.0f, 0.0f});
    // Read before the next step: the setters themselves drop the frozen components, while x speed
    // and y spin stay.
    EXPECT_EQ(b->velocity().y, 0.0f);
    EXPECT_EQ(b->angularVelocity().x, 0.0f);
    b->AddTorque({50.0f, 0.0f, 0.0f});
    // Half a second at 1 m/s moves the ball about 0.5 m along x, while gravity and the torque work
    // against the frozen axes.
    Steps(25);
    EXPECT_FLOAT_EQ(b->gameObject()->transform.position().y, 10.0f);
    EXPECT_GT(b->gameObject()->transform.position().x, 0.4f);
    EXPECT_EQ(b->angularVelocity().x, 0.0f);
    EXPECT_GT(b->angularVelocity().y, 1.5f);
    // Lifting the constraint lets gravity act again.
    b->constraints = RigidbodyConstraints::None;
    // In 0.2 s the ball falls about 0.2 m, enough to pass below 9.9.
    Steps(10);
    EXPECT_LT(b->gameObject()->transform.position().y, 9.9f);
}

// A fast small ball crosses a thin wall between two steps: only the swept (continuous) test stops it,
// beside bodies without one.
TEST_F(PhysicsTest, ASweptBallStopsAtAThinWallThatADiscreteOneFliesThrough) {
    // One wall for each tested ball, in lanes 20 m apart; the walls are 10 m deep in z, so the
    // lanes do not overlap.
    for (const float z : {0.0f, 20.0f}) {
        engine::GameObject* wall = Object("Wall", {0.0f, 0.0f, z});
        wall->AddComponent<engine::BoxCollider>()->size = {0.1f, 20.0f, 10.0f};
    }
    engine::Rigidbody* swept = FreeBody("Swept", {-3.0f, 0.0f, 0.0f});
    swept->collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
    engine::Rigidbody* discrete = FreeBody("Discrete", {-3.0f, 0.0f, 20.0f});
    FreeBody("Bystander", {-3.0f, 0.0f, 40.0f});
    Steps(1);
    // At 4 m a step a ball goes from x = -3 to x = 1 at once, and with a radius of 0.5 it overlaps
    // the wall at neither end.
    for (engine::Rigidbody* b : {swept, discrete}) b->SetVelocity({200.0f, 0.0f, 0.0f});
    Steps(10);
    EXPECT_LT(swept->position().x, 0.0f) << "held at the wall";
    EXPECT_LT(swept->velocity().x, 1.0f) << "stopped by the contact found ahead of it, not only held back";
    EXPECT_GT(discrete->position().x, 10.0f) << "4 m a step passes a 0.1 m wall";
}

TEST_F(PhysicsTest, KinematicBodiesFollowTheirTransformAndPushOthers) {
    Floor();
    engine::Rigidbody* pusher = Ball("Pusher", {-3.0f, 0.5f, 0.0f}, 0.5f);
    pusher->isKinematic = true;
    engine::Rigidbody* ball = Ball("Ball", {0.0f, 0.5f, 0.0f});
    Steps(5);
    for (int i = 0; i < 50; ++i) {
        // 0.1 m a step is 5 m/s. The 2 m gap between the surfaces closes after about 20 steps, and
        // the rest of the 5 m path pushes the ball ahead.
        pusher->gameObject()->transform.localPosition.x += 0.1f;
        Steps(1);
    }
    EXPECT_FLOAT_EQ(pusher->gameObject()->transform.position().x, 2.0f);
    EXPECT_GT(ball->gameObject()->transform.position().x, 2.0f);
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    engine::Rigidbody* b = FreeBody("Ball");
    Steps(1);
    b->SetVelocity({1.0f, 0.0f, 0.0f});
    b->gameObject()->transform.SetPosition({50.0f, 20.0f, 0.0f});
    // The body must take up the new position first and then move 1 * 0.02 m, giving 50.02; a body
    // that ignored the transform would be near x = 0.02.
    Steps(1);
    EXPECT_NEAR(b->position().x, 50.02f, 1e-4f);
    EXPECT_NEAR(b->position().y, 20.0f, 1e-4f);
    EXPECT_NEAR(b->velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, ConstantForcePushesAlongTheBodyAxes) {
    engine::Rigidbody* b = FreeBody("Body");
    b->gameObject()->transform.SetEulerAngles({0.0f, 90.0f, 0.0f});  // local x points to world -z
    auto* push = b->gameObject()->AddComponent<engine::ConstantForce>();
    push->relativeForce = {10.0f, 0.0f, 0.0f};
    // Holds the local axes still, so the relative force keeps pointing along world -z for the
    // whole second.
    b->constraints = RigidbodyConstraints::FreezeRotation;
    Steps(50);
    // A force of 10 for one second on a mass of 1 gives 10 m/s.
    EXPECT_NEAR(b->velocity().z, -10.0f, 0.05f);
    EXPECT_NEAR(b->velocity().x, 0.0f, 0.05f);
}

TEST_F(PhysicsTest, BallsComeToRestOnFloors) {
    Floor();
    engine::Rigidbody* b = Ball("Ball", {0.0f, 3.0f, 0.0f});
    // The 2.5 m fall takes about 0.7 s; the rest of the 3 s lets the ball settle with its centre
    // one radius above the floor.
    Steps(150);
    EXPECT_NEAR(b->gameObject()->transform.position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(b->velocity()), 0.0f, 0.05f);
}

TEST_F(PhysicsTest, BouncinessCombinesFromBothMaterials) {
    engine::GameObject* floor = Floor();
    auto* rubber = Object("Rubber", {})->AddComponent<engine::PhysicMaterial>();
    rubber->bounciness = 0.9f;
    // Maximum keeps the floor's 0.9 whatever lower value the ball brings. The 4.5 m drop then
    // returns about 0.81 * 4.5 = 3.6 m, a centre height near 4.1.
    rubber->bounceCombine = engine::PhysicMaterialCombine::Maximum;
    floor->GetComponent<engine::BoxCollider>()->material = rubber;
    engine::Rigidbody* b = Ball("Ball", {0.0f, 5.0f, 0.0f});
    float highest = 0.0f;
    bool landed = false;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        const float y = b->gameObject()->transform.position().y;
        // Heights count only once the ball has moved upwards; otherwise the starting height near 5
        // would pass the check without a bounce.
        if (b->velocity().y > 0.0f) landed = true;
        if (landed) highest = std::max(highest, y);
    }
    EXPECT_GT(highest, 3.0f);
}

}  // namespace
}  // namespace tricircuit::testing
