/*
 * Steps a fader and its cover image by hand at thirty frames per second and checks the fade both
 * ways, from clear to a scene change and from covered to clear. The scenes are short JSON texts in
 * which the fader names its cover. The alpha moves by a fixed amount per frame while the load
 * waits on real time, so the tests compare counts of frames with seconds.
 */
#include "race/screen_fader.hpp"

#include <gtest/gtest.h>

#include "support/game_fixture.hpp"

namespace tricircuit::testing {
namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Cover", "components": [{"type": "Image", "color": [0, 0, 0, 0]}]},
  {"name": "Fader", "components": [{"type": "Fader", "FadingCanvas": "Cover"}]}]})";

class FaderTest : public GameTest<> {};

TEST_F(FaderTest, AtThirtyFramesPerSecondTheSceneLoadsBeforeTheFadeEnds) {
    ASSERT_TRUE(LoadText(kScene));
    constexpr float frame = 1.0f / 30.0f;
    Frames(1, frame);
    auto* fader = Engine().FindObjectOfType<Fader>();
    engine::Image* cover = fader->FadingCanvas;
    EXPECT_FALSE(cover->gameObject()->activeSelf()) << "clear: the cover is off";
    fader->LoadLevel("Splash");
    int frames = 0;
    float alpha = 0.0f;  // the cover's alpha in the last frame of the old scene
    // The cap of 100 frames ends the loop if the load does not come, and the assertion after it
    // then reports the failure.
    while (Engine().activeScene()->name != "Splash" && frames < 100) {
        alpha = cover->color.a;
        Frames(1, frame);
        ++frames;
    }
    ASSERT_EQ(Engine().activeScene()->name, "Splash");
    EXPECT_NEAR(frames * frame, 1.0, 2 * frame) << "the load starts after a second of real time";
    // The alpha is read before the frame runs, so the last sample is one step behind: after 30
    // frames it is about 29 * 0.02 = 0.58.
    EXPECT_NEAR(alpha, (frames - 1) * Fader::kStepPerFrame, 0.03f) << "0.02 a frame, whatever the frame's length";
    EXPECT_LT(alpha, 1.0f) << "a full fade needs 50 frames, 1.7 s at 30 frames per second";
}

TEST_F(FaderTest, ACoveredSceneClearsByItselfInFiftyFrames) {
    ASSERT_TRUE(LoadText(R"({"objects": [
      {"name": "Cover", "components": [{"type": "Image", "color": [0, 0, 0, 1]}]},
      {"name": "Fader", "components": [{"type": "Fader", "FadingCanvas": "Cover"}]}]})"));
    engine::Image* cover = Engine().FindObjectOfType<Fader>()->FadingCanvas;
    // 49 steps of 0.02 leave about 0.02 of the cover; two more frames pass zero with one to spare
    // for rounding.
    Frames(49, 1.0f / 30.0f);
    EXPECT_TRUE(cover->gameObject()->activeSelf());
    Frames(2, 1.0f / 30.0f);
    EXPECT_LE(cover->color.a, 0.0f + 1e-4f);
    EXPECT_FALSE(cover->gameObject()->activeSelf());
}

}  // namespace
}  // namespace tricircuit::testing
