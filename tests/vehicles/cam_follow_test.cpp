/*
 * Checks the camera's turning, gliding and dragging by stepping frames of a chosen length and
 * comparing the transform with hand-worked figures. The fixture puts a camera with CamFollow at
 * the origin and a target 10 units along +X. Neither lookat nor moveto is set at first, so a test
 * switches on just the motion it measures.
 */
#include "vehicles/cameras/cam_follow.hpp"

#include "support/engine_fixture.hpp"
#include "support/game_fixture.hpp"
#include "vehicles/cameras/drag_cam.hpp"

namespace tricircuit::testing {
namespace {

// The dot product of two unit quaternions is the cosine of half the angle between them, hence the
// doubling: 90 degrees gives 0.7071, acos 45, result 90. abs makes q and -q count as the same
// rotation, and min keeps rounding from pushing acos out of its domain.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))) * 2.0f);
}

TEST(RotateTowardsTest, StepsByAtMostTheLimitAndSnapsWhenEqual) {
    const glm::quat from(1, 0, 0, 0);
    const glm::quat to = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    EXPECT_NEAR(AngleBetween(from, RotateTowards(from, to, 10.0f)), 10.0f, 0.1f);
    EXPECT_NEAR(AngleBetween(to, RotateTowards(from, to, 200.0f)), 0.0f, 0.1f);
    // Within the tolerance the target is returned as it is.
    const glm::quat nearly = glm::angleAxis(glm::radians(0.05f), glm::vec3(0, 1, 0));
    // The gap of 0.05 degrees is larger than the 0.001 degree step, so exact equality can come
    // only from the tolerance, not from an ordinary step.
    const glm::quat r = RotateTowards(from, nearly, 0.001f);
    EXPECT_EQ(r, nearly);
}

class CamFollowTest : public GameTest<EngineTest> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        camera = Engine().CreateObject("Camera");
        follow = camera->AddComponent<CamFollow>();
        target = Engine().CreateObject("Target");
        target->transform.localPosition = {10, 0, 0};
    }
    engine::GameObject* camera = nullptr;
    engine::GameObject* target = nullptr;
    CamFollow* follow = nullptr;
};

TEST_F(CamFollowTest, TurnsTowardTheLookTargetAtItsSpeedInPlace) {
    follow->lookat = target;
    Frames(1, 0.25f);  // first frame: 10 degrees at 40 degrees per second
    EXPECT_NEAR(AngleBetween(camera->transform.rotation(), glm::quat(1, 0, 0, 0)), 10.0f, 0.1f);
    EXPECT_GT(camera->transform.forward().x, 0.0f);  // toward +X, the target's side
    EXPECT_EQ(camera->transform.position(), glm::vec3(0.0f));
    // Thirteen frames at 10 degrees make 130, more than the 90 needed, so this also shows that the
    // turn stops at the target.
    Frames(12, 0.25f);
    EXPECT_NEAR(camera->transform.forward().x, 1.0f, 1e-4f);
}

TEST_F(CamFollowTest, GlidesTowardTheMoveTargetByItsShare) {
    follow->moveto = target;
    Frames(1, 0.1f);  // 4 per second x 0.1 s: 40 % of the way
    EXPECT_NEAR(camera->transform.position().x, 4.0f, 1e-4f);
    EXPECT_EQ(camera->transform.rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(CamFollowTest, WithoutTargetsNothingMoves) {
    camera->transform.localPosition = {1, 2, 3};
    Frames(5);
    EXPECT_EQ(camera->transform.position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(camera->transform.rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(CamFollowTest, DragCamSpringsBackTowardItsRestWhenNotHeld) {
    auto* drag = camera->AddComponent<DragCam>();
    drag->leftLimit = -5;
    drag->rightLimit = 5;
    camera->transform.localPosition = {3, 1, 0};
    // From 3 the rest lies 5.2 away, and 20 % of that is 1.04, which leaves 1.96.
    Frames(1, 0.1f);  // not held: 20 % of the way to -2.2
    EXPECT_NEAR(camera->transform.position().x, 1.96f, 1e-4f);
    EXPECT_EQ(camera->transform.position().y, 1.0f);
}

}  // namespace
}  // namespace tricircuit::testing
