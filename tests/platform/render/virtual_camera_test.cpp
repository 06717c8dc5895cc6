#include "platform/render/virtual_camera.hpp"
#include "platform/physics/physics_fixture.hpp"
#include "platform/render/null_renderer.hpp"

namespace tricircuit::testing {
namespace {

class VirtualCameraTest : public PhysicsTest {
protected:
    engine::VirtualCamera* Rig(engine::GameObject* target) {
        auto* rig = Engine().CreateObject("Chase")->AddComponent<engine::VirtualCamera>();
        rig->follow = target;
        rig->followOffset = {0.0f, 1.5f, -6.0f};
        rig->lookHeight = 1.0f;
        return rig;
    }
};

// A wall between the target and the chase point: the camera closes in on the target's side of it.
TEST_F(VirtualCameraTest, TheCameraNeverEndsBehindAWall) {
    for (const bool avoid : {false, true}) {
        SCOPED_TRACE(avoid);
        engine::GameObject* target = Object("Target", {0.0f, 0.0f, 0.0f});
        engine::GameObject* wall = Object("Wall", {0.0f, 1.0f, -3.0f}, 11);
        wall->AddComponent<engine::BoxCollider>()->size = {20.0f, 6.0f, 0.5f};
        engine::VirtualCamera* rig = Rig(target);
        if (avoid) rig->obstacles = engine::LayerMask{1} << 11;
        Steps(30);
        const float z = rig->transform().position().z;
        if (avoid) {
            EXPECT_GT(z, -2.75f) << "in front of the wall's face";
            EXPECT_LT(z, 0.0f) << "still behind the target";
        } else {
            EXPECT_NEAR(z, -6.0f, 0.1f);
        }
        Engine().Destroy(target);
        Engine().Destroy(wall);
        Engine().Destroy(rig->gameObject());
        Steps(1);
    }
}

// Backing up, the target stays ahead of the camera, in the middle of its view.
TEST_F(VirtualCameraTest, AReversingTargetStaysInView) {
    engine::GameObject* target = Object("Target", {0.0f, 0.0f, 0.0f});
    engine::VirtualCamera* rig = Rig(target);
    Steps(10);
    for (int i = 0; i < 100; ++i) {
        target->transform.localPosition.z -= 10.0f * Time().fixedDeltaTime;
        Steps(1);
    }
    const engine::Transform& camera = rig->transform();
    const glm::vec3 toTarget = glm::normalize(target->transform.position() + glm::vec3(0, 1, 0) - camera.position());
    EXPECT_GT(glm::dot(camera.forward(), toTarget), 0.99f);
    EXPECT_LT(camera.position().z, target->transform.position().z) << "the camera stays behind the target";
}

// A run that draws no frame has nobody to show the view to: the rig stays where it stands, and follows
// again once frames are drawn (here: no renderer, so nothing is known and everything is done).
TEST_F(VirtualCameraTest, UnderARendererThatDrawsNothingTheRigStaysWhereItStands) {
    engine::NullRenderer renderer(640, 360);
    Engine().AddSubsystem(&renderer);
    EXPECT_FALSE(Engine().framesDrawn());
    engine::GameObject* target = Object("Target", {3.0f, 0.0f, 4.0f});
    engine::VirtualCamera* rig = Rig(target);
    rig->obstacles = engine::LayerMask{1} << 11;
    Steps(10);
    EXPECT_EQ(rig->transform().position(), glm::vec3(0.0f));
    Engine().RemoveSubsystem(&renderer);
    EXPECT_TRUE(Engine().framesDrawn());
    Steps(1);
    EXPECT_NEAR(rig->transform().position().z, -2.0f, 0.1f) << "6 m behind the target";
}

}  // namespace
}  // namespace tricircuit::testing
