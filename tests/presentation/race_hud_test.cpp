/*
 * Loads the race HUD prefab and checks its layout, its touch controls and its speed readout. The
 * layout test measures widget corners at two screen sizes and then asks the UI system for touch
 * controls; the readout test gives a tagged rigidbody a velocity and reads the text back one frame
 * later.
 */
#include <gtest/gtest.h>

#include "platform/base/log.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/touch_drive_controls.hpp"
#include "platform/ui/ui_fixture.hpp"
#include "support/game_fixture.hpp"

namespace tricircuit::testing {
namespace {

class RaceHudTest : public GameTest<UITest> {};

TEST_F(RaceHudTest, ThePrefabLoadsCleanlyWithTheNamedWidgetsOnScreen) {
    ASSERT_TRUE(LoadText(R"({"objects": [{"prefab": "race_hud"}]})"));
    Frames(2);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning) + engine::Log::Count(engine::LogLevel::Error), 0u);
    ASSERT_NE(Get<engine::Text>("Canvas/LevelText"), nullptr);
    ASSERT_NE(Get<engine::Text>("Canvas/CountdownText"), nullptr);
    ASSERT_NE(Get<engine::Slider>("Canvas/ProgressSlider"), nullptr);
    ASSERT_NE(Get<engine::Text>("Canvas/SpeedText"), nullptr);
    // Everything sits inside the screen at the reference size and on a narrow 4:3 tablet.
    for (glm::vec2 screen : {glm::vec2(1920, 1080), glm::vec2(1024, 768)}) {
        ui.SetScreenSize(screen);
        for (const char* path :
             {"Canvas/LevelText", "Canvas/CountdownText", "Canvas/ProgressSlider", "Canvas/SpeedText"}) {
            SCOPED_TRACE(path);
            // The two fractions pick opposite corners of the widget's rectangle, so bounding lo
            // from below and hi from above keeps the whole widget on screen.
            const glm::vec2 lo = At(path, {0, 0}), hi = At(path, {1, 1});
            EXPECT_GE(lo.x, 0.0f);
            EXPECT_GE(lo.y, 0.0f);
            EXPECT_LE(hi.x, screen.x);
            EXPECT_LE(hi.y, screen.y);
        }
    }
    EXPECT_FALSE(Get<engine::TouchDriveControls>("Canvas/TouchControls")->visible());
    ui.SetTouchControlsRequested(true);
    Frames(1);
    EXPECT_TRUE(Object("Canvas/TouchControls/Pads")->activeSelf());
    // The raycast must return the pad itself, which also proves that no other widget covers its
    // touch point.
    EXPECT_EQ(ui.Raycast(At("Canvas/TouchControls/Pads/Throttle")), Object("Canvas/TouchControls/Pads/Throttle"));
}

TEST_F(RaceHudTest, TheSpeedReadoutFollowsThePlayersKart) {
    ASSERT_TRUE(LoadText(R"({"objects": [
        {"name": "Kart", "tag": "Player", "components": [{"type": "Rigidbody", "useGravity": false}]},
        {"prefab": "race_hud"}]})"));
    Frames(1);
    // A speed of 25 m/s times 3.6 gives the 90 km/h expected below; gravity is off, so no fall
    // adds to it.
    Object("Kart")->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 25});
    Frames(1);
    EXPECT_EQ(Get<engine::Text>("Canvas/SpeedText")->text, "90 km/h");
}

}  // namespace
}  // namespace tricircuit::testing
