#include <functional>

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include "platform/physics/physics_fixture.hpp"

namespace tricircuit::testing {
namespace {

// Static colliders left alone for some steps are no longer walked one by one; whatever game code then
// changes about one (a parent's pose, its parent) still reaches the physics at the next step.
TEST_F(PhysicsTest, StaticCollidersStillForStepsFollowEachLaterChange) {
    struct Scene {
        engine::GameObject *base, *arm, *block, *other;
    };
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        float x;  // where the block is then
    };
    const Case cases[] = {
        {"nothing", [](Scene&) {}, 10.0f},
        {"the root's turn",
         [](Scene& s) { s.base->transform.localRotation = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)); },
         -10.0f},
        {"the arm's place", [](Scene& s) { s.arm->transform.localPosition.x = 5.0f; }, 15.0f},
        {"another parent, the same local place", [](Scene& s) { s.block->SetParent(s.other, false); }, 40.0f},
        // Its old parent gone from under it: the lists never look at the parent again.
        {"taken off its parent, which is then destroyed",
         [](Scene& s) {
             s.block->SetParent(nullptr, true);
             s.arm->engine().Destroy(s.arm);
         },
         10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        s.base = Object("Base", {0.0f, 0.0f, 0.0f});
        s.arm = Engine().CreateObject("Arm", s.base);
        s.block = Engine().CreateObject("Block", s.arm);
        s.block->transform.localPosition = {10.0f, 0.0f, 0.0f};
        s.block->AddComponent<engine::BoxCollider>()->size = {2.0f, 2.0f, 2.0f};
        s.other = Engine().CreateObject("Other", s.base);
        s.other->transform.localPosition = {30.0f, 0.0f, 0.0f};
        Steps(4);
        c.change(s);
        Steps(2);
        const auto hit = [this](float x) { return world->Raycast({x, 10.0f, 0.0f}, {0, -1, 0}, 20.0f); };
        EXPECT_TRUE(hit(c.x));
        for (const float elsewhere : {10.0f, -10.0f, 15.0f, 40.0f}) {
            if (elsewhere != c.x) {
                EXPECT_FALSE(hit(elsewhere)) << "not at " << elsewhere;
            }
        }
        Engine().Destroy(s.base);
        if (s.block->parent() == nullptr) Engine().Destroy(s.block);
        Steps(1);
    }
}

// A floor still for steps put on a layer that does not collide with a ball dropped on it lets the ball
// fall through.
TEST_F(PhysicsTest, AStillStaticColliderPutOnAnotherLayerCollidesByIt) {
    world->IgnoreLayerCollision(0, 5);
    engine::GameObject* floor = Floor();
    engine::Rigidbody* ball = Ball("Ball", {0.0f, 5.0f, 0.0f});
    Steps(10);
    floor->layer = 5;
    Steps(60);
    EXPECT_LT(ball->position().y, -1.0f);
}

}  // namespace
}  // namespace tricircuit::testing
