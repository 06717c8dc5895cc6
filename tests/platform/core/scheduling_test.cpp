/*
 * Steps a Recorder component through whole frames and checks on which frame its delayed calls and
 * coroutines act. SetUp loads a scene with that component and runs one frame, so every test starts
 * from a running object. Tests change timeScale to stretch or stop game time while frames go on
 * passing in real time.
 */
#include <gtest/gtest.h>

#include "support/engine_fixture.hpp"
#include "support/recorder.hpp"

namespace tricircuit::testing {
namespace {

class SchedulingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterRecorders(registry);
        Journal().clear();
        // If the load fails, SetUp ends here and GoogleTest skips the test body, so recorder is
        // not used while null.
        ASSERT_TRUE(LoadText(R"({"objects": [{"name": "R", "components": [{"type": "Recorder"}]}]})"));
        recorder = Engine().activeScene()->Find("R")->GetComponent<Recorder>();
        Frames(1);
    }
    Recorder* recorder = nullptr;
};

struct ScaleCase {
    float timeScale;
    int framesUntilCall;  // 60 frames per real second; a 1 s delay in game time
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScaleCase.
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << "time scale " << c.timeScale << ", call after " << c.framesUntilCall << " frames";
}

class InvokeUnderTimeScale : public SchedulingTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(InvokeUnderTimeScale, DelayedCallFiresAfterItsGameTime) {
    Time().timeScale = GetParam().timeScale;
    recorder->Invoke("Ping", 1.0f);
    // Stopping one frame short pins the call to an exact frame: at scale 2, nothing after 29
    // frames and the call on the 30th.
    Frames(GetParam().framesUntilCall - 1);
    EXPECT_EQ(recorder->calls, 0);
    Frames(1);
    EXPECT_EQ(recorder->calls, 1);
    Frames(200);
    EXPECT_EQ(recorder->calls, 1) << "a single call fires once";
}

INSTANTIATE_TEST_SUITE_P(TimeScales, InvokeUnderTimeScale,
                         ::testing::Values(ScaleCase{1.0f, 60}, ScaleCase{2.0f, 30}, ScaleCase{0.5f, 120}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) {
                             // Test names may not contain a decimal point, so 0.5 becomes
                             // Percent50.
                             return "Percent" + std::to_string(static_cast<int>(info.param.timeScale * 100.0f));
                         });

TEST_F(SchedulingTest, PausedGameHoldsDelayedCallsAndCancelByNameStopsThem) {
    Time().timeScale = 0.0f;
    recorder->Invoke("Ping", 0.5f);
    Frames(600);
    EXPECT_EQ(recorder->calls, 0);
    EXPECT_TRUE(recorder->IsInvoking("Ping"));
    recorder->CancelInvoke("Ping");
    EXPECT_FALSE(recorder->IsInvoking("Ping"));
    // Time runs again for 120 frames, two game seconds, so a call left in the queue would show.
    Time().timeScale = 1.0f;
    Frames(120);
    EXPECT_EQ(recorder->calls, 0);
}

TEST_F(SchedulingTest, ZeroDelayRunsOnAFollowingFrameAndRepeatsKeepTheirRate) {
    recorder->Invoke("Ping", 0.0f);
    EXPECT_EQ(recorder->calls, 0);
    Frames(1);
    EXPECT_EQ(recorder->calls, 1);
    recorder->InvokeRepeating("Ping", 0.5f, 0.5f);
    // Repeats at 0.5, 1.0, 1.5 and 2.0 s add four calls to the earlier one; the extra 0.01 s keeps
    // the last clear of rounding.
    Seconds(2.01);
    EXPECT_EQ(recorder->calls, 5);
    recorder->CancelInvoke();
    Seconds(2);
    EXPECT_EQ(recorder->calls, 5);
}

TEST_F(SchedulingTest, UnknownOperationIsLoggedNotCalled) {
    recorder->Invoke("NoSuchThing", 0.0f);
    Frames(2);
    EXPECT_TRUE(engine::Log::Contains("has no operation named 'NoSuchThing'", engine::LogLevel::Error));
}

// The vector is held by reference and must outlive the routine; its size tells how many waits have
// ended.
engine::Routine Waits(std::vector<std::string>& out, bool real) {
    out.push_back("begin");
    if (real) co_await engine::WaitForSecondsRealtime(1);
    else co_await engine::WaitForSeconds(1);
    out.push_back("after 1 s");
    co_await engine::NextFrame();
    out.push_back("next frame");
}

TEST_F(SchedulingTest, ScaledWaitsFollowGameTimeRealWaitsIgnoreIt) {
    std::vector<std::string> scaled, real;
    Time().timeScale = 0.5f;
    recorder->StartCoroutine(Waits(scaled, false));
    recorder->StartCoroutine(Waits(real, true));
    EXPECT_EQ(scaled, std::vector<std::string>{"begin"}) << "a routine runs to its first wait at once";
    Frames(60);
    // Sixty frames at scale 0.5 are one real second but half a game second, so only the real wait
    // is over.
    EXPECT_EQ(real.size(), 2u);
    EXPECT_EQ(scaled.size(), 1u);
    Frames(60);
    EXPECT_EQ(scaled.size(), 2u);
    Frames(1);
    EXPECT_EQ(scaled.back(), "next frame");
    EXPECT_EQ(Engine().runningRoutines(), 0u);
}

TEST_F(SchedulingTest, RoutinesStopWithTheirObject) {
    std::vector<std::string> out;
    recorder->StartCoroutine(Waits(out, false));
    // No frame runs between the two switches, so the deactivation itself has to stop the routine.
    recorder->gameObject()->SetActive(false);
    recorder->gameObject()->SetActive(true);
    Seconds(3);
    EXPECT_EQ(out, std::vector<std::string>{"begin"}) << "deactivation stops a routine for good";
    recorder->StartCoroutine(Waits(out, false));
    Engine().Destroy(recorder->gameObject());
    Frames(1);
    EXPECT_EQ(Engine().runningRoutines(), 0u);
}

TEST_F(SchedulingTest, EndOfFrameResumesInTheSameFrame) {
    std::vector<std::string> out;
    auto routine = [](std::vector<std::string>& o) -> engine::Routine {
        co_await engine::NextFrame();
        o.push_back("update");
        co_await engine::WaitForEndOfFrame();
        o.push_back("end");
    };
    recorder->StartCoroutine(routine(out));
    Frames(1);
    EXPECT_EQ(out, (std::vector<std::string>{"update", "end"}));
}

}  // namespace
}  // namespace tricircuit::testing
