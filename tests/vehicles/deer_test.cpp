/*
 * Loads a scene with one deer, its animator and two dust emitters, then holds keys, steps time and
 * reads the animator's flags and the emitters' state. The emitters do not play on awake, so any
 * dust seen was started by the deer.
 */
#include <gtest/gtest.h>

#include "platform/animation/animator.hpp"
#include "platform/input/input_fixture.hpp"
#include "support/game_fixture.hpp"
#include "vehicles/deer.hpp"

namespace tricircuit::testing {
namespace {

class DeerTest : public GameTest<InputTest> {
protected:
    void SetUp() override {
        GameTest<InputTest>::SetUp();
        ASSERT_TRUE(LoadText(R"({"objects": [{"name": "Deer", "components": [
            {"type": "Animator", "parameters": ["idle", "walking", "turnleft"]},
            {"type": "Deer", "deer": "Deer", "dust": "Deer/Dust", "dustgallop": "Deer/Gallop"}],
            "children": [{"name": "Dust", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
                         {"name": "Gallop", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]}]})"));
        Frames(1);
    }
    // Looks the deer up on each call and does not check for null, so the scene must be loaded and
    // its object must keep this name.
    engine::Animator& Controller() { return *Engine().Find("Deer")->GetComponent<engine::Animator>(); }
};

TEST_F(DeerTest, HoldingSAndWTogetherEndsTheFrameWalking) {
    Key("s", true);
    Key("w", true);
    Frames(1);
    EXPECT_TRUE(Controller().GetBool("walking"));
    EXPECT_FALSE(Controller().GetBool("idle"));
    Key("w", false);
    Frames(1);
    EXPECT_TRUE(Controller().GetBool("idle"));
    EXPECT_FALSE(Controller().GetBool("walking"));
}

TEST_F(DeerTest, EveryFrameOfATurnStartsItsOwnWalkFollowUp) {
    Key("a", true);
    Frames(60);  // one second held
    Key("a", false);
    Frames(1);
    EXPECT_TRUE(Controller().GetBool("turnleft"));
    // After 61 frames, about 1.02 s, even the first follow-up is not yet due.
    EXPECT_FALSE(Controller().GetBool("walking"));
    Seconds(0.4);  // 1.4 s after the first start
    EXPECT_TRUE(Controller().GetBool("walking"));
    EXPECT_FALSE(Controller().GetBool("turnleft"));
    // A later start still lands after its own delay: it turns "walking" back on after we switch it off.
    Controller().SetBool("walking", false);
    // The starts were spread over a second, so their follow-ups are too. Those from later frames
    // fall due in this half second, though the key is long up.
    Seconds(0.5);
    EXPECT_TRUE(Controller().GetBool("walking"));
}

TEST_F(DeerTest, TrottingRaisesDustAndGallopingSwitchesToTheGallopDust) {
    Key("downArrow", true);
    Frames(1);
    EXPECT_TRUE(Engine().Find("Deer/Dust")->GetComponent<engine::ParticleSystem>()->isEmitting());
    // Down is released first, so the second half tests galloping alone.
    Key("downArrow", false);
    Key("upArrow", true);
    Frames(1);
    EXPECT_FALSE(Engine().Find("Deer/Dust")->GetComponent<engine::ParticleSystem>()->isEmitting());
    EXPECT_TRUE(Engine().Find("Deer/Gallop")->GetComponent<engine::ParticleSystem>()->isEmitting());
    EXPECT_TRUE(Controller().GetBool("galloping"));
}

}  // namespace
}  // namespace tricircuit::testing
