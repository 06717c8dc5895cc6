/*
 * Feeds input in at one end and reads it out at the other: SDL events or virtual values go to the
 * input system, frames are run, and the static Input calls are checked. A key event shows only
 * once the next frame has begun, so the tests alternate feeding and Frames calls. The last test
 * uses no fixture at all and pins what the static calls answer when no input system is installed.
 */
#include "platform/input/input.hpp"
#include "platform/input/input_fixture.hpp"

namespace tricircuit::testing {
namespace {

using engine::Input;

class InputSystemTest : public InputTest {};

TEST_F(InputSystemTest, LegacyJumpReadsSpacePadAndVirtual) {
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    Key("space", true);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Jump"), 1.0f);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    Key("space", false);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_TRUE(Input::GetButtonUp("Jump"));

    PadButton(SDL_CONTROLLER_BUTTON_A, true);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Jump"), 1.0f);
    // No frame runs between this release and the virtual press, so the 1 read next has to come
    // from the virtual value.
    PadButton(SDL_CONTROLLER_BUTTON_A, false);

    Input::SetVirtual("Jump", 1.0f);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Jump"), 1.0f);
    Input::ReleaseAllVirtual();
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
}

TEST_F(InputSystemTest, KeysChangeOnlyAtTheNextFrame) {
    Frames(1);
    Key("w", true);
    EXPECT_FALSE(Input::GetKey("w"));
    Frames(1);
    EXPECT_TRUE(Input::GetKey("w"));
    EXPECT_TRUE(Input::GetKeyDown("w"));
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    // A frame without new events: the key stays held, but its down edge lasts a single frame.
    Frames(1);
    EXPECT_TRUE(Input::GetKey("w"));
    EXPECT_FALSE(Input::GetKeyDown("w"));
    Key("w", false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp("w"));
}

TEST_F(InputSystemTest, StickHasADeadzoneAndPointsUp) {
    // A tenth of full travel is sent as 3276 of 32767 and has to read as exactly 0, not as a small
    // value.
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);  // SDL: pushed forward
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0f, 1e-4f);
}

TEST_F(InputSystemTest, MouseAndTouchesFollowSdlEvents) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 20;
    input.HandleEvent(e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.5f;
    input.HandleEvent(e);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 720 - 20));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
    // Finger places are fractions of the window: 0.25 * 1280 = 320 and 0.5 * 720 = 360.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(320, 360));

    // The event still carries finger id 7 from above, so it ends that same touch. The ended touch
    // stays listed for one frame.
    e.type = SDL_FINGERUP;
    input.HandleEvent(e);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputSystemTest, UnknownAxisIsLoggedOnce) {
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(engine::Log::Contains("Input Axis Throttle is not setup.", engine::LogLevel::Error));
}

TEST(InputWithoutSystem, ReadsAreZeroAndWritesAreDropped) {
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    Input::SetVirtual("moveH", 1.0f);
    EXPECT_FALSE(Input::GetKey("a"));
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace tricircuit::testing
