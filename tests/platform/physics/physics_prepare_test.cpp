// Colliders keep the shape they were built with while switched off, and copies have theirs built as they
// are made: whatever changed in between (size, radius, the object's scale), a collider switched on
// collides as it is then.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/base/log.hpp"
#include "platform/physics/physics_fixture.hpp"
#include "platform/physics/test_track.hpp"

namespace tricircuit::testing {
namespace {

struct SwitchCase {
    std::string name;
    // Run while the floor (and the ball's own collider) are switched off.
    std::function<void(engine::GameObject& floor, engine::SphereCollider& ball)> change;
    float restingHeight;  // of the ball's centre on the floor switched on again
};

TEST_F(PhysicsTest, AColliderSwitchedBackOnCollidesAsItIsThen) {
    const SwitchCase cases[] = {
        {"unchanged", [](engine::GameObject&, engine::SphereCollider&) {}, 0.5f},
        // The floor's box grows 2 m upwards: 1 m either way about its centre at y = -0.5.
        {"taller box",
         [](engine::GameObject& floor, engine::SphereCollider&) {
             floor.GetComponent<engine::BoxCollider>()->size = {200.0f, 3.0f, 200.0f};
         },
         1.5f},
        {"scaled floor",
         [](engine::GameObject& floor, engine::SphereCollider&) { floor.transform.localScale.y = 3.0f; }, 1.5f},
        {"bigger ball", [](engine::GameObject&, engine::SphereCollider& ball) { ball.radius = 1.0f; }, 1.0f},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* floor = Floor();
        engine::Rigidbody* body = Ball("Ball", {0.0f, 3.0f, 0.0f});
        auto* sphere = body->gameObject()->GetComponent<engine::SphereCollider>();
        Steps(150);
        ASSERT_NEAR(body->gameObject()->transform.position().y, 0.5f, 0.02f);

        floor->SetActive(false);
        sphere->SetEnabled(false);
        Steps(1);
        c.change(*floor, *sphere);
        body->gameObject()->transform.localPosition = {0.0f, 4.0f, 0.0f};
        body->SetVelocity(glm::vec3(0.0f));
        floor->SetActive(true);
        sphere->SetEnabled(true);
        Steps(150);
        EXPECT_NEAR(body->gameObject()->transform.position().y, c.restingHeight, 0.03f);

        Engine().Destroy(floor);
        Engine().Destroy(body->gameObject());
        Steps(1);
    }
}

TEST_F(PhysicsTest, ACopyMadeSwitchedOffAndResizedBeforeItIsOnCollidesAtItsNewSize) {
    engine::GameObject* original = Floor();
    original->SetActive(false);
    engine::GameObject* copy = Engine().Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    copy->GetComponent<engine::BoxCollider>()->size = {200.0f, 3.0f, 200.0f};
    copy->SetActive(true);
    engine::Rigidbody* body = Ball("Ball", {0.0f, 4.0f, 0.0f});
    Steps(150);
    EXPECT_NEAR(body->gameObject()->transform.position().y, 1.5f, 0.03f);
}

// Mesh colliders switched on together have their shapes built side by side: each ground, the one a trigger
// shares with a solid collider among them, answers rays and holds balls as one built alone would, and a
// mesh with a triangle past its vertices is reported and collides with nothing.
TEST_F(PhysicsTest, MeshCollidersBuiltTogetherEachCollideWithTheirOwnMesh) {
    const float heights[] = {0.0f, 2.0f, 4.0f, 6.0f};
    engine::MeshPtr shared = GridMesh(20.0f, 40);
    std::vector<engine::Rigidbody*> balls;
    for (int i = 0; i < 4; ++i) {
        const float x = 30.0f * static_cast<float>(i);
        engine::GameObject* ground = Object("Ground" + std::to_string(i), {x, heights[i], 0.0f});
        ground->AddComponent<engine::MeshCollider>()->SetMesh(i == 0 ? shared : GridMesh(20.0f, 30 + 10 * i));
        balls.push_back(Ball("Ball" + std::to_string(i), {x, heights[i] + 3.0f, 0.0f}));
    }
    // A trigger over the first ground, on the very same mesh.
    engine::GameObject* zone = Object("Zone", {0.0f, 0.0f, 0.0f});
    auto* shell = zone->AddComponent<engine::MeshCollider>();
    shell->isTrigger = true;
    shell->SetMesh(shared);
    auto broken = std::make_shared<engine::Mesh>(*GridMesh(20.0f, 4));
    broken->indices[5] = static_cast<std::uint32_t>(broken->positions.size());
    Object("Broken", {200.0f, 0.0f, 0.0f})->AddComponent<engine::MeshCollider>()->SetMesh(broken);
    engine::Rigidbody* faller = Ball("Faller", {200.0f, 3.0f, 0.0f});

    Steps(150);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(balls[static_cast<std::size_t>(i)]->gameObject()->transform.position().y, heights[i] + 0.5f, 0.03f);
        engine::RaycastHit hit;
        ASSERT_TRUE(
            world->Raycast({30.0f * static_cast<float>(i) + 1.3f, 10.0f, 0.7f}, {0.0f, -1.0f, 0.0f}, hit, 20.0f));
        EXPECT_NEAR(hit.point.y, heights[i], 1e-4f);
    }
    EXPECT_LT(faller->gameObject()->transform.position().y, -5.0f);
    EXPECT_TRUE(engine::Log::Contains("has a triangle index past its vertices", engine::LogLevel::Error));
}

}  // namespace
}  // namespace tricircuit::testing
