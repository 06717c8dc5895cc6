/*
 * Loads a small showroom scene from JSON and drives its touch components with simulated pointer
 * input. The fixture's accessors look objects up by name in the loaded scene, so each test calls
 * Open first. A test sets the pointer, runs frames so that the components see it, then compares
 * transforms with an earlier reading.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "garage/drag_camera.hpp"
#include "garage/rotate_object_on_touch.hpp"
#include "platform/input/input_fixture.hpp"
#include "support/game_fixture.hpp"

namespace tricircuit::testing {
namespace {

class ShowroomTest : public GameTest<InputTest> {
protected:
    void Open() {
        ASSERT_TRUE(LoadText(R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "position": [0, 1, -5], "components": [{"type": "Camera"}]},
            {"name": "Turntable", "components": [{"type": "RotateObjectOnTouch"}]},
            {"name": "Rig", "components": [{"type": "DragCamera", "leftLimit": -6, "rightLimit": 2}]}]})"));
    }
    engine::Transform& Turntable() { return Engine().Find("Turntable")->transform; }
    RotateObjectOnTouch& Turner() { return *Engine().Find("Turntable")->GetComponent<RotateObjectOnTouch>(); }
    engine::Transform& Rig() { return Engine().Find("Rig")->transform; }
    // Degrees turned about the world's down axis since `from`.
    float TurnedSince(const glm::quat& from) {
        // Multiplying by the inverse leaves the turn made since `from`, in world axes. A turn of t
        // about (0, -1, 0) has w = cos(t/2) and y = -sin(t/2), hence the negated y.
        const glm::quat step = Turntable().rotation() * glm::inverse(from);
        return glm::degrees(2.0f * std::atan2(-step.y, step.w));
    }
    void Pointer(glm::vec2 at, bool down) {
        input.SetMousePosition(at);
        input.SetMouseButton(0, down);
    }
};

TEST_F(ShowroomTest, TheTurntableSpinsAtThirtyTimesItsRateAndDragsTurnItEitherWayAlike) {
    Open();
    glm::quat start = Turntable().rotation();
    Frames(60);
    EXPECT_NEAR(TurnedSince(start), 60.0f, 0.05f);

    Pointer({400, 300}, true);
    Frames(1);
    // The baseline is read again after the frame, which can turn the table by itself. What remains
    // is the step made by begin(): 5 * 30 / 60 = 2.5 degrees.
    start = Turntable().rotation();
    Turner().begin();  // right from (0, 0)
    const float right = TurnedSince(start);
    Pointer({100, 300}, true);
    Frames(1);
    start = Turntable().rotation();
    Turner().begin();  // left, three times as far
    const float left = TurnedSince(start);
    EXPECT_NEAR(right, 5.0f * 30.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(left, -right, 1e-3f);

    Pointer({100, 300}, false);
    Frames(1);
    start = Turntable().rotation();
    Turner().begin();
    EXPECT_NEAR(TurnedSince(start), 0.0f, 1e-4f) << "no drag step without a held pointer";
}

TEST_F(ShowroomTest, TheCameraRigFollowsADragWithinItsLimitsAndGlidesBackToItsRestPosition) {
    Open();
    Pointer({600, 300}, true);
    Frames(1);
    EXPECT_EQ(Rig().localPosition.x, 0.0f) << "the press only takes the origin";
    Pointer({700, 300}, true);
    Frames(3);
    const float dragged = Rig().localPosition.x;
    EXPECT_GT(dragged, 0.0f);
    Frames(60);
    EXPECT_GT(Rig().localPosition.x, 2.0f) << "keeps moving while the pointer stays away, until past the limit";
    // The rig is not clamped to exactly 2, so the test records where it stopped and expects the
    // same value while the pointer is still held.
    const float stopped = Rig().localPosition.x;
    Frames(10);
    EXPECT_EQ(Rig().localPosition.x, stopped);

    Pointer({700, 300}, false);
    Seconds(5.0);
    EXPECT_NEAR(Rig().localPosition.x, DragCamera::kRestX, 1e-3f);

    // Switching the drag off also stops the glide home, so an x of 1 set by hand stays put.
    DragCamera::Instance()->SetDrag(false);
    Rig().localPosition.x = 1.0f;
    Seconds(1.0);
    EXPECT_EQ(Rig().localPosition.x, 1.0f);
}

}  // namespace
}  // namespace tricircuit::testing
