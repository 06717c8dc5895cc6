/*
 * Puts a ball at a chosen place in the frame of a turned box trigger, lets the physics step, and
 * counts the entering events that a ContactRecorder on the ball has logged. Then it drives the
 * ball away and counts the leaving events. Each place is tried with the ball made first and with
 * the box made first, since the answer must not depend on that order.
 */
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/physics_fixture.hpp"

namespace tricircuit::testing {
namespace {

// A ball at rest beside a turned box trigger touches it when the gap between them, the box's edges and
// corners rounded by its margin (0.04 m) as Bullet sees a box, is within 0.01 m.
TEST_F(PhysicsTest, ABallTouchesABoxTriggerByItsExactDistance) {
    // `inner` is the box shrunk by its margin, to (1.96, 0.96, 0.46); the rounded surface lies
    // 0.04 outside it.
    const glm::vec3 half{2.0f, 1.0f, 0.5f}, inner = half - glm::vec3(0.04f);
    const float radius = 0.5f;
    const glm::vec3 corner = glm::normalize(glm::vec3(1.0f, 1.0f, 1.0f));
    const glm::vec3 edge = glm::normalize(glm::vec3(1.0f, 0.0f, -1.0f));
    struct Case {
        const char* name;
        glm::vec3 local;  // the ball's centre in the box's frame
        bool touches;
    };
    // The corner and edge misses would be touches on a sharp box. Off the corner the centre is
    // 0.56 from `inner`'s corner but only 0.56 - 0.04 * 1.732 = 0.49 from the sharp one, less than
    // the ball's radius.
    const Case cases[] = {
        {"beside a face, 5 cm off", {0.0f, 0.0f, 0.5f + radius + 0.05f}, false},
        {"beside a face, 5 mm off", {1.5f, 0.5f, 0.5f + radius + 0.005f}, true},
        {"into a face by 5 cm", {-1.0f, 0.0f, -(0.5f + radius - 0.05f)}, true},
        {"off the rounded corner by 2 cm", inner + corner * (0.04f + radius + 0.02f), false},
        {"into the rounded corner by 2 cm", inner + corner * (0.04f + radius - 0.02f), true},
        {"off a rounded edge by 2 cm", glm::vec3(inner.x, 0.3f, -inner.z) + edge * (0.04f + radius + 0.02f), false},
        {"into a rounded edge by 2 cm", glm::vec3(inner.x, 0.3f, -inner.z) + edge * (0.04f + radius - 0.02f), true},
        {"at the centre", {0.0f, 0.0f, 0.0f}, true},
        {"inside, near the top", {0.3f, 0.9f, 0.1f}, true},
    };
    const glm::quat turn = glm::angleAxis(glm::radians(35.0f), glm::normalize(glm::vec3(0.2f, 1.0f, 0.1f)));
    float x = 0.0f;
    for (const Case& c : cases)
        for (bool ballFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (ballFirst ? ", ball made first" : ", box made first"));
            x += 20.0f;
            const glm::vec3 at{x, 5.0f, 0.0f};
            engine::Rigidbody* ball = nullptr;
            const auto makeBall = [&] { ball = FreeBody("Ball", at + turn * c.local); };
            if (ballFirst) makeBall();
            engine::GameObject* gate = Object("Gate", at);
            gate->transform.localRotation = turn;
            auto* box = gate->AddComponent<engine::BoxCollider>();
            box->size = half * 2.0f;
            box->isTrigger = true;
            if (!ballFirst) makeBall();
            // Added before the first step, so that the entering event is not missed.
            auto* log = ball->gameObject()->AddComponent<ContactRecorder>();
            Steps(2);
            EXPECT_EQ(log->Count("trigger+ Gate"), c.touches ? 1 : 0);
            // Driven away, a touching ball leaves once.
            ball->SetVelocity(turn * glm::vec3(0.0f, 0.0f, c.local.z < 0.0f ? -10.0f : 10.0f));
            // From the centre the ball needs just over 1 m along the box's thin axis to get clear.
            Steps(30);
            EXPECT_EQ(log->Count("trigger- Gate"), c.touches ? 1 : 0);
            gate->SetActive(false);
            ball->gameObject()->SetActive(false);
        }
}

}  // namespace
}  // namespace tricircuit::testing
