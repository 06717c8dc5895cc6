#include <gtest/gtest.h>

#include <cmath>

#include "presentation/tween_functions.hpp"
#include "support/engine_fixture.hpp"
#include "support/game_fixture.hpp"

namespace tricircuit::testing {
namespace {

class TweenFunctionsTest : public GameTest<EngineTest> {};

// The angle of an object's local rotation about its x axis, degrees in (-180, 180].
float AngleAboutX(const engine::GameObject* o) {
    const glm::vec3 up = o->transform.localRotation * glm::vec3(0, 1, 0);
    return glm::degrees(std::atan2(up.z, up.y));
}

TEST_F(TweenFunctionsTest, RotateObjectTurnsBackwardsAboutXOnceEveryTwoAndAHalfSecondsForEver) {
    ASSERT_TRUE(LoadText(R"({"objects": [
        {"name": "Events", "components": [{"type": "TweenFunctions"}]},
        {"name": "Wheel"}]})"));
    engine::GameObject* wheel = Engine().Find("Wheel");
    ASSERT_TRUE(Engine().RunOperation(Engine().Find("Events")->GetComponent<TweenFunctions>(), "RotateObject",
                                      engine::Json("Wheel")));
    Frames(1, 0.625f / 2);
    Frames(1, 0.625f / 2);
    // A quarter of the lap: -90 degrees about x turns the local up axis towards -z.
    EXPECT_NEAR(AngleAboutX(wheel), -90.0f, 1.0f);
    Seconds(2.5 * 3, 0.025f);
    EXPECT_NEAR(AngleAboutX(wheel), -90.0f, 1.5f);
    EXPECT_TRUE(Engine().tweens.IsTweening(wheel));
    // Game time drives it: a frozen game holds the wheel still.
    Time().timeScale = 0.0f;
    const float held = AngleAboutX(wheel);
    Seconds(1.0);
    EXPECT_NEAR(AngleAboutX(wheel), held, 1e-3f);
}

}  // namespace
}  // namespace tricircuit::testing
