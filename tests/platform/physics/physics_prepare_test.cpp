// Colliders keep the shape they were built with while switched off, and copies have theirs built as they
// are made: whatever changed in between (size, radius, the object's scale), a collider switched on
// collides as it is then.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/physics/physics_fixture.hpp"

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

}  // namespace
}  // namespace tricircuit::testing
