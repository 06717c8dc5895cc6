/*
 * Steps the engine by seconds or frames and watches what tweens pass to their setter callbacks:
 * timing while the game is paused, completion, the loop types and cancellation with the owner. The
 * easing curves are checked directly, without an engine.
 */
#include <gtest/gtest.h>

#include "support/engine_fixture.hpp"

namespace tricircuit::testing {
namespace {

class TweenTest : public EngineTest {};

TEST_F(TweenTest, RunsInRealTimeWhileTheGameIsPausedAndCompletesOnce) {
    engine::GameObject* o = Engine().CreateObject("Panel");
    float value = 0.0f;
    int done = 0;
    Engine().tweens.Value(o, 0.0f, 10.0f, 1.0f, [&](float v) { value = v; }).OnComplete([&] { ++done; });
    Time().timeScale = 0.0f;
    Seconds(0.5);
    EXPECT_NEAR(value, 5.0f, 0.2f);
    // 1.1 s in total, past the 1 s duration, so the tween has ended and the value must be exact.
    Seconds(0.6);
    EXPECT_EQ(value, 10.0f) << "the last step lands exactly on the end value";
    EXPECT_EQ(done, 1);
    Seconds(1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Engine().tweens.IsTweening(o));
}

// One loop type, how long to run it, and the value a one-second tween from 0 to 1 must then show.
struct LoopCase {
    engine::LoopType type;
    double seconds;
    float expected;
};

// Also supplies the suffix of the generated test names, so the results must be unique and made of
// letters, digits or underscores.
const char* LoopName(engine::LoopType type) {
    switch (type) {
        case engine::LoopType::Restart: return "Restart";
        case engine::LoopType::Yoyo: return "Yoyo";
        case engine::LoopType::Incremental: return "Incremental";
    }
    return "Unknown";
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LoopCase.
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << LoopName(c.type) << " after " << c.seconds << " s gives " << c.expected;
}

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, LoopsRestartBounceOrBuildOnEachOther) {
    engine::GameObject* o = Engine().CreateObject("Spinner");
    float value = -1.0f;
    Engine().tweens.Value(o, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetLoops(-1, GetParam().type);
    Seconds(GetParam().seconds);
    EXPECT_NEAR(value, GetParam().expected, 0.03f);
}

// Restart at 2.25 s is a quarter into its third pass; Yoyo at 1.25 s is a quarter of the way back,
// 1 - 0.25; Incremental adds 1 per pass, 2 + 0.5.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         ::testing::Values(LoopCase{engine::LoopType::Restart, 2.25, 0.25f},
                                           LoopCase{engine::LoopType::Yoyo, 1.25, 0.75f},
                                           LoopCase{engine::LoopType::Incremental, 2.5, 2.5f}),
                         [](const ::testing::TestParamInfo<LoopCase>& info) { return LoopName(info.param.type); });

TEST_F(TweenTest, DestroyingTheOwnerCancelsItsTweens) {
    engine::GameObject* o = Engine().CreateObject("Label");
    int calls = 0;
    Engine().tweens.Value(o, 0.0f, 1.0f, 1.0f, [&](float) { ++calls; });
    Frames(2);
    Engine().Destroy(o);
    Frames(1);
    // Counted one frame after Destroy, so a call made during that frame would not fail the test.
    const int before = calls;
    Frames(30);
    EXPECT_EQ(calls, before);
}

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Casts 0 up to OutElastic to the enum, so a curve placed after OutElastic would not be
    // tested.
    for (int e = 0; e <= static_cast<int>(engine::Ease::OutElastic); ++e) {
        EXPECT_NEAR(engine::Evaluate(static_cast<engine::Ease>(e), 0.0f), 0.0f, 1e-4f) << e;
        EXPECT_NEAR(engine::Evaluate(static_cast<engine::Ease>(e), 1.0f), 1.0f, 1e-4f) << e;
    }
}

}  // namespace
}  // namespace tricircuit::testing
