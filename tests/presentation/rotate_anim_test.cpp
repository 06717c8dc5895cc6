#include "presentation/rotate_anim.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "platform/core/engine.hpp"
#include "platform/render/null_renderer.hpp"
#include "support/engine_fixture.hpp"

namespace tricircuit::testing {
namespace {

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The turn's angle within a circle is the library's remainder to the bit: every float near whole turns,
// a sweep of many turns, signed zeros, negative, huge and not-a-number angles.
TEST(RotateAnim, AnAngleWithinATurnIsTheLibrarysRemainder) {
    std::vector<float> angles = {0.0f,
                                 -0.0f,
                                 359.99997f,
                                 360.0f,
                                 -360.0f,
                                 -1.0f,
                                 -725.5f,
                                 4194303.5f,
                                 4194304.0f,
                                 1e9f,
                                 std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
    for (float turn = 360.0f; turn <= 360.0f * 40.0f; turn += 360.0f)
        for (float a = std::nextafter(turn, 0.0f), k = 0; k < 300; a = std::nextafter(a, 1e9f), ++k)
            angles.push_back(a);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> any(0.0f, 5e6f);
    for (int i = 0; i < 200000; ++i) angles.push_back(any(random));
    for (float a = 0.0f; a < 86400.0f * 90.0f / 60.0f; a += 1.5f) angles.push_back(a);
    for (float a : angles) {
        const float got = RotateAnim::WithinATurn(a), want = std::fmod(a, 360.0f);
        if (std::isnan(want)) EXPECT_TRUE(std::isnan(got)) << a;
        else EXPECT_TRUE(SameBits(got, want)) << a << ": " << got << " instead of " << want;
    }
}

class RotateAnimTurnTest : public EngineTest {};

// The turn is for the eye: a run whose renderer draws no frame leaves the object standing.
TEST_F(RotateAnimTurnTest, TheObjectTurnsWhereFramesMayBeDrawn) {
    for (const bool drawn : {true, false}) {
        SCOPED_TRACE(drawn);
        engine::NullRenderer renderer(640, 360);
        if (!drawn) Engine().AddSubsystem(&renderer);
        engine::GameObject* pickup = Engine().CreateObject("Pickup");
        pickup->AddComponent<RotateAnim>()->val = 90.0f;
        Frames(30);
        const float turned = glm::degrees(glm::angle(pickup->transform.localRotation));
        if (drawn) EXPECT_NEAR(turned, 45.0f, 1.0f);
        else EXPECT_EQ(turned, 0.0f);
        Engine().Destroy(pickup);
        Frames(1);
        if (!drawn) Engine().RemoveSubsystem(&renderer);
    }
}

}  // namespace
}  // namespace tricircuit::testing
