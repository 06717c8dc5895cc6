#include <cmath>
#include <vector>

#include "platform/physics/physics_fixture.hpp"

namespace tricircuit::testing {
namespace {

// Writes down where its object is drawn each frame (after the frame's game code, as the camera sees it).
class DrawnPath : public engine::Component {
public:
    std::vector<glm::vec3> positions;
    void LateUpdate() override { positions.push_back(transform().position()); }
};

class BodyInterpolationTest : public PhysicsTest {
protected:
    engine::Rigidbody* Mover(const std::string& name, const glm::vec3& start) {
        engine::Rigidbody* b = FreeBody(name, start);
        b->interpolation = engine::RigidbodyInterpolation::Interpolate;
        b->drag = 0.0f;
        return b;
    }
};

// The physics steps at 50 Hz; a body at constant speed is drawn at evenly spaced places at any frame rate,
// and so is an object riding on it.
TEST_F(BodyInterpolationTest, ABodyAtConstantSpeedIsDrawnAtEvenlySpacedPositionsAtAnyFrameRate) {
    for (const float fps : {30.0f, 60.0f, 144.0f}) {
        SCOPED_TRACE(fps);
        const float x = fps;  // a lane of its own for each rate
        engine::Rigidbody* body = Mover("Mover", {x, 10.0f, 0.0f});
        auto* path = body->gameObject()->AddComponent<DrawnPath>();
        engine::GameObject* rider = Engine().CreateObject("Rider");
        rider->SetParent(body->gameObject(), false);
        rider->transform.localPosition = {0.0f, 1.0f, 0.0f};
        auto* riderPath = rider->AddComponent<DrawnPath>();
        Steps(1);
        body->SetVelocity({0.0f, 0.0f, 20.0f});
        const double setAt = Time().fixedTime;
        const float dt = 1.0f / fps;
        Frames(static_cast<int>(fps), dt);  // a second of play
        ASSERT_GT(path->positions.size(), 20u);
        float smallest = 1e9f, largest = 0.0f;
        // From the third frame on: the first steps fill the history.
        for (std::size_t i = 4; i < path->positions.size(); ++i) {
            const float step = path->positions[i].z - path->positions[i - 1].z;
            smallest = std::min(smallest, step);
            largest = std::max(largest, step);
            EXPECT_NEAR(riderPath->positions[i].z - riderPath->positions[i - 1].z, step, 1e-3f);
        }
        EXPECT_NEAR(smallest, 20.0f * dt, 0.02f * 20.0f * dt);
        EXPECT_NEAR(largest, 20.0f * dt, 0.02f * 20.0f * dt);
        // The simulation itself is untouched: the body is where 50 Hz steps put it.
        EXPECT_NEAR(body->position().z, 20.0f * static_cast<float>(Time().fixedTime - setAt), 0.05f);
        Engine().Destroy(body->gameObject());
        Steps(1);
    }
}

// Moved by game code between steps, a body is shown at its new place at once, not swept there.
TEST_F(BodyInterpolationTest, ABodyPutSomewhereElseByGameCodeIsShownThereAtOnce) {
    engine::Rigidbody* body = Mover("Mover", {0.0f, 10.0f, 0.0f});
    auto* path = body->gameObject()->AddComponent<DrawnPath>();
    Steps(1);
    body->SetVelocity({0.0f, 0.0f, 10.0f});
    Frames(20, 1.0f / 144.0f);
    body->transform().SetPosition({3.0f, 10.0f, 100.0f});
    Frames(1, 1.0f / 144.0f);
    EXPECT_NEAR(path->positions.back().x, 3.0f, 1e-4f);
    EXPECT_NEAR(path->positions.back().z, 100.0f, 0.2f);
    Frames(10, 1.0f / 144.0f);
    EXPECT_NEAR(path->positions.back().x, 3.0f, 1e-4f);
    EXPECT_GT(path->positions.back().z, 100.0f);
}

}  // namespace
}  // namespace tricircuit::testing
