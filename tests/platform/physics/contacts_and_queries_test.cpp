/*
 * Runs small scenes through the physics world and checks what game code can observe: contact
 * messages, the answers of ray and sphere queries, and the version number of static layers. A test
 * builds its objects with the fixture, calls Steps so that scene changes reach the simulation, and
 * compares recorder logs, body positions or hits with values worked out by hand. Some queries are
 * made on purpose without a step before them: a query builds colliders that are new to the scene,
 * while a moved static collider waits for the next step.
 */
#include <memory>

#include "platform/geometry/mesh_builder.hpp"
#include "platform/physics/physics_fixture.hpp"
#include "platform/physics/test_track.hpp"

namespace tricircuit::testing {
namespace {

TEST_F(PhysicsTest, ATriggerHearsEnterAndExitOnceEachOnBothSides) {
    engine::GameObject* gate = Object("Gate", {0.0f, 0.0f, 10.0f});
    auto* box = gate->AddComponent<engine::BoxCollider>();
    box->size = {4.0f, 4.0f, 1.0f};
    box->isTrigger = true;
    auto* gateLog = gate->AddComponent<ContactRecorder>();
    engine::Rigidbody* ball = FreeBody("Ball", {0.0f, 0.0f, 0.0f});
    auto* ballLog = ball->gameObject()->AddComponent<ContactRecorder>();
    Steps(1);
    ball->SetVelocity({0.0f, 0.0f, 10.0f});
    // At 50 steps a second this is 4 s, or about 40 m at 10 m/s, which takes the ball well past
    // the gate at z = 10.
    Steps(200);
    // The whole log is compared, so a second enter while the ball is still inside would fail as
    // well.
    EXPECT_EQ(gateLog->log, (std::vector<std::string>{"trigger+ Ball", "trigger- Ball"}));
    EXPECT_EQ(ballLog->log, (std::vector<std::string>{"trigger+ Gate", "trigger- Gate"}));
    // The ball passed through: triggers do not push back.
    EXPECT_GT(ball->gameObject()->transform.position().z, 30.0f);
}

// Surface volumes are shells of triangles that a sphere crossing their top stays in touch with.
TEST_F(PhysicsTest, ASphereSlidingThroughATriangleTriggerHearsOneEnterAndOneExit) {
    // Both creation orders are tried, so the messages cannot depend on which of the pair exists
    // first. The objects of the first round stay in the world, hence the 50 m between the two
    // lanes.
    for (bool ballFirst : {true, false}) {
        SCOPED_TRACE(ballFirst ? "ball made first" : "volume made first");
        const float z = ballFirst ? 0.0f : 50.0f;
        engine::Rigidbody* ball = nullptr;
        const auto makeBall = [&] { ball = FreeBody("Ball", {-10.0f, 2.0f, z}); };
        if (ballFirst) makeBall();
        engine::GameObject* volume = Object("Volume", {0.0f, 0.0f, z});
        auto* shell = volume->AddComponent<engine::MeshCollider>();
        shell->isTrigger = true;
        shell->SetMesh(std::make_shared<const engine::Mesh>(engine::BuildSlab(*GridMesh(4.0f, 4), 2.0f, 2.0f)));
        auto* volumeLog = volume->AddComponent<ContactRecorder>();
        if (!ballFirst) makeBall();
        auto* ballLog = ball->gameObject()->AddComponent<ContactRecorder>();
        Steps(1);
        ball->SetVelocity({5.0f, 0.0f, 0.0f});
        float enteredAt = 0.0f;
        // The loop stops at the step in which the ball hears its second message, so the position
        // read after it is the place of the exit. The bound of 200 steps ends the loop if that
        // message never comes.
        for (int i = 0; i < 200 && ballLog->log.size() < 2; ++i) {
            Steps(1);
            // Zero means not entered yet. The real entry lies near x = -2.45, so the two cannot be
            // confused.
            if (ballLog->log.size() == 1 && enteredAt == 0.0f) enteredAt = ball->position().x;
        }
        EXPECT_EQ(volumeLog->log, (std::vector<std::string>{"trigger+ Ball", "trigger- Ball"}));
        EXPECT_EQ(ballLog->log, (std::vector<std::string>{"trigger+ Volume", "trigger- Volume"}));
        // The ball (radius 0.5) meets the shell's top edge at x = -2 and leaves it past x = 2; each event
        // is heard after the step that found it (0.1 m at this speed).
        EXPECT_NEAR(enteredAt, -2.45f, 0.15f);
        // The ball is clear of the edge once its centre passes 2 + 0.5 = 2.5; the accepted range
        // is 2.5 to 2.8.
        EXPECT_NEAR(ball->position().x, 2.65f, 0.15f);
    }
}

TEST_F(PhysicsTest, ACollisionReportsTheOtherObjectAndANormalTowardsTheReceiver) {
    engine::GameObject* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactRecorder>();
    engine::Rigidbody* ball = Ball("Ball", {0.0f, 2.0f, 0.0f});
    auto* ballLog = ball->gameObject()->AddComponent<ContactRecorder>();
    Steps(100);
    // An assertion, because the checks on lastCollision below mean nothing unless a collision was
    // recorded. One entry after 100 steps also shows that a resting contact is not announced
    // again.
    ASSERT_EQ(ballLog->log, std::vector<std::string>{"collision+ Floor"});
    EXPECT_EQ(floorLog->log, std::vector<std::string>{"collision+ Ball"});
    EXPECT_NEAR(ballLog->lastCollision.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(floorLog->lastCollision.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(ballLog->lastCollision.point.y, 0.0f, 0.05f);
    // The centre falls from 2 to 0.5; under ordinary gravity that gives sqrt(2 * 9.81 * 1.5),
    // about 5.4 m/s. The sign is positive because the velocity is the floor's as seen from the
    // ball.
    EXPECT_GT(ballLog->lastCollision.relativeVelocity.y, 5.0f) << "the floor rushes up at the ball";
    // Thrown up, the ball leaves the floor: one exit each.
    ball->SetVelocity({0.0f, 8.0f, 0.0f});
    // After 0.2 s the ball is still on its way up, so it cannot have landed again and left a
    // second time.
    Steps(10);
    EXPECT_EQ(ballLog->Count("collision- Floor"), 1);
    EXPECT_EQ(floorLog->Count("collision- Ball"), 1);
}

TEST_F(PhysicsTest, AFollowerHearsItsTargetsContacts) {
    Floor();
    engine::Rigidbody* sphere = Ball("Sphere", {0.0f, 2.0f, 0.0f});
    engine::GameObject* bodyObject = Object("Body", {0.0f, 2.0f, 0.0f});
    auto* body = bodyObject->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    // The body object has no collider of its own, so a floor contact in its log can only have come
    // through the target.
    bodyObject->AddComponent<engine::BodyFollower>()->target = sphere;
    auto* log = bodyObject->AddComponent<ContactRecorder>();
    Steps(100);
    EXPECT_EQ(log->log, std::vector<std::string>{"collision+ Floor"});
}

TEST_F(PhysicsTest, AFollowerSitsOnItsTargetAndHandsOnItsLinearForces) {
    engine::Rigidbody* sphere = FreeBody("Sphere", {0.0f, 5.0f, 0.0f});
    sphere->mass = 4.0f;
    engine::GameObject* bodyObject = Object("Body", {3.0f, 0.0f, 0.0f});
    auto* body = bodyObject->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->mass = 60.0f;
    // The follower starts 3 m to the side with its position frozen, yet has to end up on its
    // target: the constraint does not hold it back from following.
    body->constraints = engine::RigidbodyConstraints::FreezePosition;
    bodyObject->AddComponent<engine::BodyFollower>()->target = sphere;
    Steps(1);
    EXPECT_NEAR(glm::distance(bodyObject->transform.position(), sphere->position()), 0.0f, 1e-4f);
    // 40 divided by the sphere's mass of 4 gives 10 m/s; divided by the follower's own 60 it would
    // give about 0.67. The check therefore tells whose mass was used.
    body->AddForce({40.0f, 0.0f, 0.0f}, engine::ForceMode::Impulse);
    body->AddTorque({0.0f, 34.0f, 0.0f}, engine::ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(sphere->velocity().x, 10.0f, 1e-3f) << "the sphere's mass takes the impulse";
    EXPECT_NEAR(body->velocity().x, 10.0f, 1e-3f) << "the follower moves with the sphere";
    EXPECT_GT(body->angularVelocity().y, 0.0f) << "torques stay with the follower";
    EXPECT_NEAR(sphere->angularVelocity().y, 0.0f, 1e-5f);
}

// Game code may move a static collider through any of its parents; queries see it where it is now.
TEST_F(PhysicsTest, StaticCollidersFollowTheirParentsWhenGameCodeMovesThem) {
    engine::GameObject* base = Object("Base", {0.0f, 0.0f, 0.0f});
    engine::GameObject* arm = Engine().CreateObject("Arm", base);
    engine::GameObject* block = Engine().CreateObject("Block", arm);
    block->transform.localPosition = {10.0f, 0.0f, 0.0f};
    block->AddComponent<engine::BoxCollider>()->size = {2.0f, 2.0f, 2.0f};
    const auto hitX = [this](float x) { return world->Raycast({x, 10.0f, 0.0f}, {0, -1, 0}, 20.0f); };
    Steps(1);
    EXPECT_TRUE(hitX(10.0f));
    // Only the middle parent moves. The block keeps its local x of 10 and so stands at 5 + 10 =
    // 15.
    arm->transform.localPosition = {5.0f, 0.0f, 0.0f};
    Steps(1);
    EXPECT_FALSE(hitX(10.0f));
    EXPECT_TRUE(hitX(15.0f));
    // Half a turn of the root about y swings the block to the other side.
    base->transform.localRotation = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
    Steps(1);
    EXPECT_FALSE(hitX(15.0f));
    EXPECT_TRUE(hitX(-15.0f));
    // Taken off its parents with its local place kept, that place is now measured from the world.
    block->SetParent(nullptr, false);
    Steps(1);
    EXPECT_FALSE(hitX(-15.0f));
    EXPECT_TRUE(hitX(10.0f));
}

// Static colliders keep their bounds between steps; one moved by game code collides where it is now and
// no longer where it was.
TEST_F(PhysicsTest, AStaticColliderMovedByGameCodeCollidesAtItsNewPlace) {
    engine::GameObject* stand = Object("Stand", {0.0f, 0.0f, 0.0f});
    engine::GameObject* slab = Engine().CreateObject("Slab", stand);
    slab->AddComponent<engine::BoxCollider>()->size = {4.0f, 1.0f, 4.0f};
    // Starts just touching: the slab's top at 0.5 plus the ball's radius of 0.5 puts the centre at
    // 1.
    engine::Rigidbody* resting = Ball("Resting", {0.0f, 1.0f, 0.0f});
    Steps(30);
    EXPECT_NEAR(resting->position().y, 1.0f, 0.05f);
    stand->transform.localPosition.x = 20.0f;
    engine::Rigidbody* dropped = Ball("Dropped", {20.0f, 3.0f, 0.0f});
    // In 1.2 s a free fall covers about 7 m, which takes the resting ball from 1 to far below -3.
    // The dropped ball needs only about 0.64 s for its 2 m and has the rest of the time to settle.
    Steps(60);
    EXPECT_LT(resting->position().y, -3.0f) << "the slab left from under it";
    EXPECT_NEAR(dropped->position().y, 1.0f, 0.05f) << "it landed on the slab where the slab is now";
    EXPECT_NEAR(dropped->position().x, 20.0f, 0.05f);
}

// Siblings are confirmed unchanged together; each still follows its own moves and its parents'.
TEST_F(PhysicsTest, SiblingStaticCollidersFollowTheirParentAndTheirOwnMoves) {
    engine::GameObject* base = Object("Base", {0.0f, 0.0f, 0.0f});
    engine::GameObject* arm = Engine().CreateObject("Arm", base);
    const auto block = [this, arm](const std::string& name, float z) {
        engine::GameObject* b = Engine().CreateObject(name, arm);
        b->transform.localPosition = {10.0f, 0.0f, z};
        b->AddComponent<engine::BoxCollider>()->size = {2.0f, 2.0f, 2.0f};
        return b;
    };
    std::vector<engine::GameObject*> blocks;
    for (int i = 0; i < 4; ++i) blocks.push_back(block("Block" + std::to_string(i), 5.0f * static_cast<float>(i)));
    const auto hit = [this](float x, float z) { return world->Raycast({x, 10.0f, z}, {0, -1, 0}, 20.0f); };
    // True when all four blocks are at x and none is at x - 20, the place they leave when the base
    // moves by 20.
    const auto allAt = [&](float x) {
        for (int i = 0; i < 4; ++i)
            if (!hit(x, 5.0f * static_cast<float>(i)) || hit(x - 20.0f, 5.0f * static_cast<float>(i))) return false;
        return true;
    };
    // Several steps with nothing moving, so that the siblings have already been found unchanged
    // before the first move has to be noticed.
    Steps(3);
    EXPECT_TRUE(allAt(10.0f));
    base->transform.localPosition = {20.0f, 0.0f, 0.0f};
    Steps(1);
    EXPECT_TRUE(allAt(30.0f));
    Steps(2);
    // Block 2 sits at z = 10 and now at x = 20 - 10 = 10. Its neighbour at z = 15 must stay at x =
    // 30, so one sibling's move may not carry over to the others.
    blocks[2]->transform.localPosition.x = -10.0f;
    Steps(1);
    EXPECT_TRUE(hit(10.0f, 10.0f));
    EXPECT_FALSE(hit(30.0f, 10.0f));
    EXPECT_TRUE(hit(30.0f, 15.0f));
    blocks[2]->transform.localPosition.x = 10.0f;
    Steps(1);
    EXPECT_TRUE(allAt(30.0f));
    // A block made between steps while the arm was moved, the arm moved back before the next step.
    arm->transform.localPosition = {0.0f, 0.0f, 100.0f};
    engine::GameObject* late = block("Late", 20.0f);
    EXPECT_TRUE(hit(30.0f, 120.0f)) << "queries build it where it is";
    // For the four older blocks the arm is back where the last step found it, but the late one was
    // built with the arm at z = 100. Judging the whole group by the older blocks would leave the
    // late one at z = 120 instead of 20.
    arm->transform.localPosition = {0.0f, 0.0f, 0.0f};
    Steps(1);
    EXPECT_TRUE(hit(30.0f, 20.0f));
    EXPECT_FALSE(hit(30.0f, 120.0f));
    EXPECT_TRUE(allAt(30.0f));
    // The rays start at y = 10 and go down, so a block lifted to 50 is above them and no longer
    // hit.
    late->transform.localPosition.y = 50.0f;
    Steps(1);
    EXPECT_FALSE(hit(30.0f, 20.0f));
}

// Colliders of several parents confirmed in turns, and one below another collider's object: parents
// found unchanged by one are taken on trust by the others, and each still follows every move above it.
TEST_F(PhysicsTest, InterleavedStaticCollidersFollowTheirOwnParents) {
    engine::GameObject* base = Object("Base", {0.0f, 0.0f, 0.0f});
    engine::GameObject* arms[2] = {Engine().CreateObject("ArmA", base), Engine().CreateObject("ArmB", base)};
    std::vector<engine::GameObject*> blocks;
    for (int i = 0; i < 6; ++i) {
        // Even blocks hang on ArmA and odd ones on ArmB, so the parent changes from each block to
        // the next in creation order.
        engine::GameObject* b = Engine().CreateObject("Block" + std::to_string(i), arms[i % 2]);
        b->transform.localPosition = {10.0f, 0.0f, 5.0f * static_cast<float>(i)};
        b->AddComponent<engine::BoxCollider>()->size = {2.0f, 2.0f, 2.0f};
        blocks.push_back(b);
    }
    // A collider below another collider's object: the cap has to follow block 0 as well as the arm
    // and the base. Its z of -5 is a row no block uses.
    engine::GameObject* cap = Engine().CreateObject("Cap", blocks[0]);
    cap->transform.localPosition = {0.0f, 0.0f, -5.0f};
    cap->AddComponent<engine::BoxCollider>()->size = {2.0f, 2.0f, 2.0f};
    // Returns the name of what the ray hits first, so a block found in another's place fails too,
    // not only an empty spot.
    const auto hitAt = [this](float x, float z) {
        engine::RaycastHit hit;
        return world->Raycast({x, 10.0f, z}, {0, -1, 0}, hit, 20.0f) ? hit.collider->gameObject()->name
                                                                     : std::string("nothing");
    };
    // Each block's x, the cap's with block 0's.
    const auto expect = [&](const float(&x)[2], float capX) {
        // The moves in this test are all 30 m along x, so looking 30 m to both sides of each block
        // covers the place it has just left.
        for (int i = 0; i < 6; ++i) {
            const float z = 5.0f * static_cast<float>(i);
            EXPECT_EQ(hitAt(x[i % 2], z), blocks[static_cast<std::size_t>(i)]->name) << "block " << i;
            EXPECT_EQ(hitAt(x[i % 2] + 30.0f, z), "nothing") << "block " << i;
            EXPECT_EQ(hitAt(x[i % 2] - 30.0f, z), "nothing") << "block " << i;
        }
        EXPECT_EQ(hitAt(capX, -5.0f), "Cap");
        EXPECT_EQ(hitAt(capX + 30.0f, -5.0f), "nothing");
    };
    Steps(3);
    expect({10.0f, 10.0f}, 10.0f);
    arms[1]->transform.localPosition.x = 30.0f;
    Steps(1);
    expect({10.0f, 40.0f}, 10.0f);
    Steps(2);
    // ArmA's blocks go to -30 + 10 = -20. ArmB's own offset of 30 cancels the base's move, which
    // leaves its blocks at -30 + 30 + 10 = 10.
    base->transform.localPosition.x = -30.0f;
    Steps(1);
    expect({-20.0f, 10.0f}, -20.0f);
    Steps(2);
    // Block 0 goes to -30 + 40 = 10 and takes the cap along, although neither the arm nor the base
    // has moved.
    blocks[0]->transform.localPosition.x = 40.0f;
    Steps(1);
    EXPECT_EQ(hitAt(10.0f, 0.0f), "Block0");
    EXPECT_EQ(hitAt(10.0f, -5.0f), "Cap");
    EXPECT_EQ(hitAt(-20.0f, -5.0f), "nothing");
    EXPECT_EQ(hitAt(-20.0f, 10.0f), "Block2") << "its sibling stays";
}

TEST_F(PhysicsTest, RaysAndSphereCastsSeeOnlyTheLayersOfTheirMask) {
    Floor(0.0f, 6);
    engine::GameObject* crate = Object("Crate", {0.0f, 2.0f, 0.0f}, 9);
    crate->AddComponent<engine::BoxCollider>()->size = {1.0f, 1.0f, 1.0f};
    // The zone shares the floor's layer and lies above both the floor and the crate, so for a
    // ground ray only the trigger setting decides whether it is seen.
    engine::GameObject* zone = Object("Zone", {0.0f, 4.0f, 0.0f}, 6);
    auto* zoneBox = zone->AddComponent<engine::BoxCollider>();
    zoneBox->size = {2.0f, 1.0f, 2.0f};
    zoneBox->isTrigger = true;
    const glm::vec3 top{0.0f, 10.0f, 0.0f}, down{0.0f, -1.0f, 0.0f};
    const engine::LayerMask ground = 1u << 6, crates = 1u << 9;

    struct Case {
        const char* what;
        engine::LayerMask mask;
        engine::QueryTriggerInteraction triggers;
        const char* expected;
        float distance;
    };
    // Distances are 10 minus the height of the surface hit: the floor's top at 0 gives 10, the
    // zone's at 4 + 0.5 gives 5.5, and the crate's at 2 + 0.5 gives 7.5.
    const Case cases[] = {
        {"ground only, triggers ignored", ground, engine::QueryTriggerInteraction::Ignore, "Floor", 10.0f},
        {"ground, triggers hit", ground, engine::QueryTriggerInteraction::Collide, "Zone", 5.5f},
        {"crates only", crates, engine::QueryTriggerInteraction::Ignore, "Crate", 7.5f},
        {"everything, triggers ignored", engine::kAllLayers, engine::QueryTriggerInteraction::Ignore, "Crate", 7.5f},
    };
    for (const Case& c : cases) {
        engine::RaycastHit hit;
        ASSERT_TRUE(world->Raycast(top, down, hit, 100.0f, c.mask, c.triggers)) << c.what;
        EXPECT_EQ(hit.collider->gameObject()->name, c.expected) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f) << c.what;
        EXPECT_NEAR(hit.point.y, top.y - c.distance, 1e-3f) << c.what;
    }
    engine::RaycastHit hit;
    EXPECT_FALSE(world->Raycast(top, down, hit, 5.0f, ground, engine::QueryTriggerInteraction::Ignore))
        << "the floor is out of reach";
    EXPECT_FALSE(world->Raycast(top, down, hit, 100.0f, 1u << 3)) << "nothing on layer 3";

    // A ball of radius 1 dropped from 10 m touches the floor after 9 m.
    ASSERT_TRUE(world->SphereCast(top, 1.0f, down, hit, 100.0f, ground, engine::QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name, "Floor");
    EXPECT_NEAR(hit.distance, 9.0f, 0.05f);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);
    // Off to the side, the sphere's edge still catches the crate that a ray would miss.
    const glm::vec3 beside{1.2f, 10.0f, 0.0f};
    // The crate ends at x = 0.5, so a ray at 1.2 passes beside it, while a sphere of radius 1
    // reaches in to x = 0.2.
    EXPECT_FALSE(world->Raycast(beside, down, hit, 100.0f, crates));
    EXPECT_TRUE(world->SphereCast(beside, 1.0f, down, hit, 100.0f, crates));
}

TEST_F(PhysicsTest, ARayStartingInsideASolidShapeDoesNotSeeIt) {
    Floor();
    engine::Rigidbody* ball = Ball("Ball", {0.0f, 0.5f, 0.0f});
    Steps(1);
    engine::RaycastHit hit;
    // The ray has no mask that leaves out the ball. What keeps the ball from being the hit is that
    // the ray starts at its centre.
    ASSERT_TRUE(world->Raycast(ball->position(), {0.0f, -1.0f, 0.0f}, hit, 5.0f));
    EXPECT_EQ(hit.collider->gameObject()->name, "Floor");
    EXPECT_NEAR(hit.distance, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, TheCollisionMatrixLetsIgnoredLayersPassThrough) {
    Floor(0.0f, 9);
    engine::Rigidbody* ghost = Ball("Ghost", {0.0f, 2.0f, 0.0f}, 0.5f, 8);
    engine::Rigidbody* solid = Ball("Solid", {3.0f, 2.0f, 0.0f}, 0.5f, 7);
    world->IgnoreLayerCollision(8, 9);
    // Set as (8, 9) and read as (9, 8): the order of the two layers does not matter.
    EXPECT_TRUE(world->GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(world->GetIgnoreLayerCollision(7, 9));
    Steps(100);
    EXPECT_LT(ghost->position().y, -5.0f);
    EXPECT_NEAR(solid->position().y, 0.5f, 0.05f);
    // Switched back on, the next ghost lands.
    world->IgnoreLayerCollision(8, 9, false);
    // The first ghost is already far below the floor, so it takes a new ball to show that the two
    // layers collide again.
    engine::Rigidbody* second = Ball("Second", {-3.0f, 2.0f, 0.0f}, 0.5f, 8);
    Steps(100);
    EXPECT_NEAR(second->position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, ABallRollsAcrossTriangleEdgesWithoutHops) {
    // Also on a mesh that a trigger had prepared first: triggers leave out the edge data.
    for (bool triggerFirst : {false, true}) {
        SCOPED_TRACE(triggerFirst ? "mesh first used by a trigger" : "mesh of its own");
        // The second round gets its own ground 300 m away, out of reach of the 200 m wide mesh of
        // the first.
        const float z = triggerFirst ? 300.0f : 0.0f;
        const engine::MeshPtr mesh = GridMesh(200.0f, 100);
        if (triggerFirst) {
            // Shares the mesh with the ground but lies 50 m below it, out of the ball's way. The
            // step that follows lets the trigger use the mesh before the ground does.
            auto* volume = Object("Volume", {0.0f, -50.0f, z})->AddComponent<engine::MeshCollider>();
            volume->isTrigger = true;
            volume->SetMesh(mesh);
            Steps(1);
        }
        Object("Ground", {0.0f, 0.0f, z})->AddComponent<engine::MeshCollider>()->SetMesh(mesh);
        engine::Rigidbody* ball = Ball("Ball", {-80.0f, 0.75f, z + 3.0f}, 0.75f);
        ball->mass = 40.0f;
        ball->collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
        Steps(5);
        float highest = 0.0f, lowestSpeed = 1e9f;
        for (int i = 0; i < 200; ++i) {
            // Forward speed is renewed before each step, but the vertical speed is kept, so a kick
            // from an edge is not wiped out. At 0.5 m a step the ball rolls 100 m, from x = -80 to
            // about 20, and stays on the mesh.
            ball->SetVelocity({25.0f, ball->velocity().y, 0.0f});
            Steps(1);
            highest = std::max(highest, std::abs(ball->velocity().y));
            lowestSpeed = std::min(lowestSpeed, ball->velocity().x);
        }
        EXPECT_LT(highest, 0.3f) << "vertical kicks at the inner edges";
        EXPECT_GT(lowestSpeed, 20.0f);
        EXPECT_NEAR(ball->position().y, 0.75f, 0.05f);
    }
}

TEST_F(PhysicsTest, DisabledCollidersLeaveTheWorldWithoutAnExit) {
    engine::GameObject* gate = Object("Gate", {0.0f, 0.0f, 0.0f});
    auto* box = gate->AddComponent<engine::BoxCollider>();
    box->size = {4.0f, 4.0f, 4.0f};
    box->isTrigger = true;
    engine::Rigidbody* ball = FreeBody("Ball", {0.0f, 0.0f, 0.0f});
    auto* log = ball->gameObject()->AddComponent<ContactRecorder>();
    Steps(2);
    EXPECT_EQ(log->log, std::vector<std::string>{"trigger+ Gate"});
    gate->SetActive(false);
    Steps(2);
    EXPECT_EQ(log->log.size(), 1u);
    // At x = 1.5 the ray would go through the gate, which reaches to 2, but misses the ball of
    // radius 0.5. A hit could only be the gate.
    EXPECT_FALSE(world->Raycast({1.5f, 10.0f, 0.0f}, {0, -1, 0}, 20.0f, engine::kAllLayers,
                                engine::QueryTriggerInteraction::Collide))
        << "an inactive collider is not queried";
    // Back in the world, the gate counts as a new contact with the ball still inside it, so a
    // second enter is heard although no exit came between.
    gate->SetActive(true);
    Steps(2);
    EXPECT_EQ(log->Count("trigger+ Gate"), 2);
}

TEST_F(PhysicsTest, CollidersOnChildrenBelongToTheParentsBody) {
    Floor();
    engine::GameObject* cart = Object("Cart", {0.0f, 3.0f, 0.0f});
    for (float x : {-1.0f, 1.0f}) {
        engine::GameObject* wheel = Engine().CreateObject("Wheel", cart);
        wheel->transform.localPosition = {x, 0.0f, 0.0f};
        wheel->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    }
    // The body is added after the wheels' colliders, so colliders that already exist below an
    // object have to join its new body.
    auto* body = cart->AddComponent<engine::Rigidbody>();
    Steps(150);
    EXPECT_NEAR(body->position().y, 0.5f, 0.05f) << "both wheels carry the cart";
    // The wheels make no bodies of their own, and the static floor is not counted either.
    EXPECT_EQ(world->bodyCount(), 1u);
    engine::RaycastHit hit;
    ASSERT_TRUE(world->Raycast({1.0f, 10.0f, 0.0f}, {0, -1, 0}, hit, 20.0f));
    EXPECT_EQ(hit.collider->gameObject()->name, "Wheel");
    EXPECT_EQ(hit.rigidbody(), body);
}

// Rays against layers of a few static shapes test those shapes directly; what comes onto the layer
// later (a static crate, a moving ball) is seen at once, and what leaves it is gone.
TEST_F(PhysicsTest, RaysSeeEveryColliderThatComesOntoOrLeavesTheirLayers) {
    Floor(0.0f, 6);
    const glm::vec3 top{0.0f, 10.0f, 0.0f}, down{0.0f, -1.0f, 0.0f};
    const engine::LayerMask ground = 1u << 6;
    auto hitName = [&] {
        engine::RaycastHit hit;
        return world->Raycast(top, down, hit, 100.0f, ground, engine::QueryTriggerInteraction::Ignore)
                   ? hit.collider->gameObject()->name
                   : std::string("nothing");
    };
    Steps(1);
    EXPECT_EQ(hitName(), "Floor");
    // Each newcomer has a higher top than the last (floor 0, crate 1.5, ball 5.5), so it must
    // become the first hit. No step runs before the query, which has to find it by itself.
    engine::GameObject* crate = Object("Crate", {0.0f, 1.0f, 0.0f}, 6);
    crate->AddComponent<engine::BoxCollider>()->size = {1.0f, 1.0f, 1.0f};
    EXPECT_EQ(hitName(), "Crate");
    engine::Rigidbody* ball = Ball("Ball", {0.0f, 5.0f, 0.0f}, 0.5f, 6);
    // Without gravity the ball stays above the crate during the step and remains the first hit.
    ball->useGravity = false;
    EXPECT_EQ(hitName(), "Ball");
    Steps(1);
    EXPECT_EQ(hitName(), "Ball");
    // The two leave the layer in different ways, one by being switched off and one by changing its
    // layer, and the floor must show again.
    ball->gameObject()->SetActive(false);
    crate->layer = 7;
    Steps(1);
    EXPECT_EQ(hitName(), "Floor");
}

}  // namespace
}  // namespace tricircuit::testing

namespace tricircuit::testing {
namespace {

// A ground test may be answered again while the version of its static layers stays: the version holds
// over steps and changes with every change a ray could see.
TEST_F(PhysicsTest, StaticLayersKeepTheirVersionUntilAStaticColliderComesGoesOrMoves) {
    const engine::LayerMask ground = engine::LayerMask{1} << 6;
    engine::GameObject* floor = Floor(0.0f, 6);
    engine::GameObject* ramp = Object("Ramp", {5.0f, 0.5f, 0.0f}, 6);
    ramp->AddComponent<engine::BoxCollider>()->size = {2.0f, 1.0f, 2.0f};
    // A moving body on a layer outside the mask, which must neither change the version nor turn it
    // into 0.
    Ball("Elsewhere", {0.0f, 3.0f, 0.0f}, 0.5f, 8);
    Steps(1);
    std::uint64_t version = world->StaticLayersVersion(ground);
    EXPECT_NE(version, 0u);
    // Remembers the version it reads, so each call compares with the call before it and not with
    // the start of the test. An extra call would swallow a change.
    const auto changes = [&] {
        const std::uint64_t now = world->StaticLayersVersion(ground);
        const bool changed = now != version;
        version = now;
        return changed;
    };
    Steps(5);
    EXPECT_FALSE(changes()) << "steps alone";
    ramp->transform.localPosition.x = 7.0f;
    EXPECT_FALSE(changes()) << "moved in the scene, not yet in the physics";
    Steps(1);
    EXPECT_TRUE(changes()) << "the move reached the physics";
    engine::GameObject* wall = Object("Wall", {-5.0f, 1.0f, 0.0f}, 6);
    wall->AddComponent<engine::BoxCollider>();
    EXPECT_TRUE(changes()) << "a new collider, built for the query";
    wall->SetActive(false);
    EXPECT_TRUE(changes()) << "a collider gone";
    floor->layer = 7;
    Steps(1);
    EXPECT_TRUE(changes()) << "a collider off the layers";
    // A body on the layers: nothing is promised.
    Ball("Roller", {0.0f, 3.0f, 0.0f}, 0.5f, 6);
    // Zero means that earlier answers may not be reused, since a body on these layers can move at
    // any step.
    EXPECT_EQ(world->StaticLayersVersion(ground), 0u);
}

}  // namespace
}  // namespace tricircuit::testing
