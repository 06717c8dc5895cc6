/*
 * Runs toggles, a snapping page list, sliders, text, touch controls and button listeners in small
 * scenes, nearly all loaded from JSON text. Pointer events go to the fixture's UI system, frames
 * or seconds are then stepped where a widget needs time to react, and the results are read from
 * component fields, from values the scene's Receiver collected, or from the vertices drawn.
 * Positions come from the fixture's At, which lays the UI out again first, so they follow content
 * that has moved.
 */
#include <gtest/gtest.h>

#include "platform/input/input_system.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_snap.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/toggle_group.hpp"
#include "platform/ui/touch_drive_controls.hpp"
#include "platform/ui/ui_tweens.hpp"
#include "ui_fixture.hpp"

namespace tricircuit::testing {
namespace {

// Builds the JSON of one toggle with its check mark. The name goes into the graphic's path as
// well, as Canvas/name/Check, so the object must be placed directly under Canvas and the name must
// need no JSON escaping. Every toggle reports to the same receiver, which gets the new value but
// not which toggle sent it.
std::string ToggleJson(const std::string& name, int x, bool on) {
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "RectTransform", "anchoredPosition": [)" +
           std::to_string(x) + R"(, 0], "sizeDelta": [100, 100]},
        {"type": "Image"},
        {"type": "Toggle", "isOn": )" +
           (on ? "true" : "false") + R"(, "group": "Canvas/Group", "graphic": "Canvas/)" + name + R"(/Check",
         "onValueChanged": [{"target": "Target", "component": "Receiver", "operation": "Take"}]}],
      "children": [{"name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]}]})";
}

class ToggleTest : public UITest {
protected:
    // Sets up A, B and C in one group with A on, 200 apart and 100 wide so that a tap hits just
    // one. A failed ASSERT_TRUE in here ends this helper, not the test that called it.
    void Load(bool allowSwitchOff) {
        ASSERT_TRUE(LoadText(R"({"objects": [
          {"name": "Target", "components": [{"type": "Receiver"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Group", "components": [{"type": "ToggleGroup", "allowSwitchOff": )" +
                             std::string(allowSwitchOff ? "true" : "false") + R"(}]},
            )" + ToggleJson("A", -200, true) +
                             "," + ToggleJson("B", 0, false) + "," + ToggleJson("C", 200, false) + "]}]}"));
        Frames(1);
        // Drops whatever was reported while the scene started, so a test can compare the whole
        // list with the calls its own actions caused.
        received().clear();
    }
    engine::Toggle* T(const std::string& name) { return Get<engine::Toggle>("Canvas/" + name); }
    std::vector<engine::Json>& received() { return Get<Receiver>("Target")->received; }
};

// C is off before and after, so it must report nothing: the list holds exactly two values, one for
// A and one for B.
TEST_F(ToggleTest, PressingAToggleOfAGroupSwitchesTheOthersOff) {
    Load(false);
    Tap(At("Canvas/B"));
    EXPECT_FALSE(T("A")->isOn);
    EXPECT_TRUE(T("B")->isOn);
    EXPECT_FALSE(T("C")->isOn);
    // The one switched off hears it first, then the one switched on; check marks follow.
    EXPECT_EQ(received(), (std::vector<engine::Json>{false, true}));
    EXPECT_FALSE(Object("Canvas/A/Check")->activeSelf());
    EXPECT_TRUE(Engine().activeScene()->Find("Canvas/B/Check")->activeSelf());
}

// The rule holds for presses and for code alike: tapping A, and then calling SetIsOn(false) on it,
// both leave it on, and the refused tap reports no change.
TEST_F(ToggleTest, WithoutSwitchOffTheToggleThatIsOnStaysOn) {
    Load(false);
    Tap(At("Canvas/A"));
    EXPECT_TRUE(T("A")->isOn);
    EXPECT_TRUE(received().empty());
    T("A")->SetIsOn(false);
    EXPECT_TRUE(T("A")->isOn);
}

// The counterpart of the test above: with switching off allowed, the same tap turns A off, leaves
// the group with none on and reports a single false.
TEST_F(ToggleTest, WithSwitchOffEveryToggleCanBeOff) {
    Load(true);
    Tap(At("Canvas/A"));
    EXPECT_FALSE(T("A")->isOn);
    EXPECT_FALSE(Get<engine::ToggleGroup>("Canvas/Group")->AnyTogglesOn());
    EXPECT_EQ(received(), (std::vector<engine::Json>{false}));
}

// Clearing the group goes past its rule without changing the rule, so allowSwitchOff must still be
// false afterwards. The one false in the list comes from A; B and C were off already, and C is
// then turned on through the call that does not notify.
TEST_F(ToggleTest, SetAllTogglesOffWorksEvenWhenTheGroupForbidsIt) {
    Load(false);
    auto* group = Get<engine::ToggleGroup>("Canvas/Group");
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_FALSE(group->allowSwitchOff);
    T("C")->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(T("C")->isOn);
    EXPECT_EQ(received(), (std::vector<engine::Json>{false}));
}

class ScrollSnapTest : public UITest {
protected:
    // Builds four pages of 500 in a content strip 2400 wide whose origin is its left edge. Page
    // centres lie at 300 + 600 * i, that is 300, 900, 1500 and 2100, so neighbouring pages are
    // exactly one list width of 600 apart and each leaves 50 free at both sides when centred.
    void SetUp() override {
        UITest::SetUp();
        std::string pages;
        for (int i = 0; i < 4; ++i)
            pages += std::string(i ? "," : "") + R"({"name": "P)" + std::to_string(i) +
                     R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                        "anchoredPosition": [)" +
                     std::to_string(300 + 600 * i) + R"(, 0], "sizeDelta": [500, 400]},
                        {"type": "Image"}, {"type": "Button"}]})";
        ASSERT_TRUE(LoadText(R"({"objects": [
          {"name": "Target", "components": [{"type": "Receiver"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "List", "components": [
               {"type": "RectTransform", "sizeDelta": [600, 400]}, {"type": "Image"}, {"type": "RectMask"},
               {"type": "ScrollSnap", "content": "Canvas/List/Content", "startingPage": 1,
                "onPageChanged": [{"target": "Target", "component": "Receiver", "operation": "Take"}]}],
             "children": [{"name": "Content", "components": [
               {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [2400, 0]}],
               "children": [)" +
                             pages + "]}]}]}]}"));
        Frames(3);
    }
    engine::ScrollSnap* List() { return Get<engine::ScrollSnap>("Canvas/List"); }
    // Zero means the page is centred, and a positive value means it lies to the right. Both points
    // are laid out anew, so the result follows the scroll position of the moment.
    float PageOffset(int page) {  // screen pixels from the list's centre
        return At("Canvas/List/Content/P" + std::to_string(page)).x - At("Canvas/List").x;
    }
};

// Opening on the starting page is not a page change, so the receiver must have heard nothing.
TEST_F(ScrollSnapTest, StartsCentredOnItsStartingPage) {
    EXPECT_EQ(List()->CenteredIndex(), 1);
    EXPECT_NEAR(PageOffset(1), 0.0f, 0.5f);
    EXPECT_TRUE(Get<Receiver>("Target")->received.empty());
}

// At one pixel per canvas unit, 380 is more than half the page step of 600, so page 2 is nearer
// than page 1 at release. The drag takes 20 frames of 19 pixels; the second that follows gives the
// list time to settle.
TEST_F(ScrollSnapTest, ADragPastHalfAPageSettlesOnTheNextAndReportsIt) {
    const glm::vec2 c = At("Canvas/List");
    Drag(0, c, c - glm::vec2(380, 0), 20);
    EXPECT_FALSE(List()->IsDragging());
    Seconds(1.0);
    EXPECT_EQ(List()->CenteredIndex(), 2);
    EXPECT_NEAR(PageOffset(2), 0.0f, 0.5f);
    EXPECT_EQ(Get<Receiver>("Target")->received.back(), 2);
}

// Here 120 pixels is a fifth of a page, spread over 30 frames at 4 pixels each, so neither
// distance nor speed carries the list to another page. GoToPage(7) then goes beyond the last
// index, and the list ends on page 3.
TEST_F(ScrollSnapTest, AShortSlowDragSpringsBackAndTheEndsHold) {
    const glm::vec2 c = At("Canvas/List");
    Drag(0, c, c + glm::vec2(120, 0), 30);
    Seconds(1.0);
    EXPECT_EQ(List()->CenteredIndex(), 1);
    EXPECT_NEAR(PageOffset(1), 0.0f, 0.5f);
    List()->GoToPage(7);
    Seconds(1.5);
    EXPECT_EQ(List()->CenteredIndex(), 3);
}

// The press starts on page 1's button and the list takes it over. No frame is stepped in between,
// so the handover has to happen within PointerMove itself. For the hit check at the end, page 2
// lies 60 left of its resting place and spans about 290 to 790 from the list's centre; 450 is over
// it but outside the list's half width of 300, so only the mask keeps it from being hit.
TEST_F(ScrollSnapTest, DraggingFromAPageButtonScrollsAndDoesNotClickIt) {
    int clicks = 0;
    Get<engine::Button>("Canvas/List/Content/P1")->onClick.AddListener([&] { ++clicks; });
    const glm::vec2 c = At("Canvas/List");
    ui.PointerDown(0, c);
    ui.PointerMove(0, c - glm::vec2(60, 0));
    EXPECT_TRUE(List()->IsDragging());
    EXPECT_FALSE(Get<engine::Button>("Canvas/List/Content/P1")->pressed());
    ui.PointerUp(0, c - glm::vec2(60, 0));
    EXPECT_EQ(clicks, 0);
    // Pages outside the list's rectangle are clipped away for hits too.
    EXPECT_EQ(ui.Raycast(c + glm::vec2(450, 0)), nullptr);
}

class WidgetTest : public UITest {};

// The slider tween takes 4 seconds from 0 to 1: after 2 seconds it reads 0.5, and after 4.1 it
// must be exactly 1 with its callback run. Time scale stays at zero for the rest of the test, so
// the panel's tweens have to run on real time as well.
TEST_F(WidgetTest, SliderTweensRunOnRealTimeLoopAndComplete) {
    ASSERT_TRUE(LoadText(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [400, 40]}, {"type": "Slider"}]},
        {"name": "Panel", "components": [{"type": "RectTransform", "anchoredPosition": [-900, 0]}]}]}]})"));
    auto* slider = Get<engine::Slider>("Canvas/Bar");
    bool done = false;
    engine::ui::TweenValue(*slider, 1.0f, 4.0f).OnComplete([&] { done = true; });
    // Frozen game time (a paused race) does not hold the loading bar back.
    Time().timeScale = 0.0f;
    Seconds(2.0);
    EXPECT_NEAR(slider->value, 0.5f, 0.02f);
    EXPECT_FALSE(done);
    Seconds(2.1);
    EXPECT_FLOAT_EQ(slider->value, 1.0f);
    EXPECT_TRUE(done);

    auto* panel = Get<engine::RectTransform>("Canvas/Panel");
    engine::ui::TweenAnchoredPositionX(*panel, 416.0f, 0.3f);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.x, 416.0f);

    // Restarting loops go back to the start every lap.
    panel->anchoredPosition = {0, 0};
    // A lap lasts 1 second, so 1.5 seconds is halfway through the second lap: half of (100, 50) is
    // (50, 25). Had the loop not gone back to the start, the panel would be elsewhere.
    engine::ui::TweenAnchoredPosition(*panel, {100, 50}, 1.0f).SetLoops(-1, engine::LoopType::Restart);
    Seconds(1.5);
    EXPECT_NEAR(panel->anchoredPosition.x, 50.0f, 2.0f);
    EXPECT_NEAR(panel->anchoredPosition.y, 25.0f, 1.0f);
    // With -1 loops the tween has no end of its own, so it is cancelled by its object.
    Engine().tweens.CancelAll(Object("Canvas/Panel"));
}

// On a range of 0 to 10 the fraction 0.31 gives 3.1, which wholeNumbers rounds to 3. The drag ends
// at 1.4, beyond the right edge, so the slider must keep following a finger that left its
// rectangle and clamp 14 to 10.
TEST_F(WidgetTest, AnInteractableSliderFollowsTheFinger) {
    ASSERT_TRUE(LoadText(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Volume", "components": [{"type": "RectTransform", "sizeDelta": [400, 40]},
          {"type": "Slider", "interactable": true, "minValue": 0, "maxValue": 10, "wholeNumbers": true}]}]}]})"));
    auto* slider = Get<engine::Slider>("Canvas/Volume");
    Tap(At("Canvas/Volume", {0.31f, 0.5f}));
    EXPECT_FLOAT_EQ(slider->value, 3.0f);
    Drag(0, At("Canvas/Volume", {0.3f, 0.5f}), At("Canvas/Volume", {1.4f, 0.5f}), 5);
    EXPECT_FLOAT_EQ(slider->value, 10.0f);
}

// Both objects hold the same string at the same size, so the vertex counts of the two drawings can
// be compared directly. One is active at a time, which keeps the other's glyphs out of the list
// being measured.
TEST_F(WidgetTest, TextIsAlignedInItsRectangleWithAnOutlineBehind) {
    ASSERT_TRUE(LoadText(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Left", "components": [{"type": "RectTransform", "sizeDelta": [800, 100]},
          {"type": "Text", "text": "LEVEL: 3", "fontSize": 40, "alignment": 3, "effect": 0}]},
        {"name": "Centre", "components": [{"type": "RectTransform", "sizeDelta": [800, 100]},
          {"type": "Text", "text": "LEVEL: 3", "fontSize": 40, "alignment": 4, "effect": 2}]}]}]})"));
    Object("Canvas/Centre")->SetActive(false);
    engine::DrawList2D plain;
    ui.Layout(Engine());
    ui.Draw(plain, {1920, 1080});
    // Without vertices the extents below would keep their starting values of 1e9 and -1e9 and mean
    // nothing.
    ASSERT_FALSE(plain.empty());
    float left = 1e9f, right = -1e9f;
    for (const auto& v : plain.vertices()) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
    }
    EXPECT_NEAR(left, 960 - 400, 6.0f);  // the first glyph starts at the left edge
    const float width = right - left;
    EXPECT_GT(width, 100.0f);

    Object("Canvas/Left")->SetActive(false);
    Object("Canvas/Centre")->SetActive(true);
    engine::DrawList2D outlined;
    ui.Layout(Engine());
    ui.Draw(outlined, {1920, 1080});
    // One outline ring behind each glyph and the text itself; the block is centred.
    EXPECT_EQ(outlined.vertices().size(), plain.vertices().size() * 2);
    float l2 = 1e9f, r2 = -1e9f;
    for (const auto& v : outlined.vertices()) {
        l2 = std::min(l2, v.position.x);
        r2 = std::max(r2, v.position.x);
    }
    // The ring widens the block equally on both sides, so the midpoint of the extents stays at the
    // middle of the 1920 wide screen, 960.
    EXPECT_NEAR((l2 + r2) * 0.5f, 960.0f, 4.0f);
}

// Pointer -1 is the mouse and 0 and up are fingers, and just a finger may reveal the pad. Each
// axis button then feeds its own axis while held, so lifting the steering finger must bring moveH
// back to 0 and leave moveV at 1.
TEST_F(WidgetTest, TouchControlsAppearWithTheFirstTouchAndFeedTheVirtualAxes) {
    engine::InputSystem input;
    Engine().AddSubsystem(&input);
    ASSERT_TRUE(LoadText(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Touch", "components": [{"type": "TouchDriveControls", "controls": "Canvas/Touch/Pad"}], "children": [
          {"name": "Pad", "active": false, "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
           "children": [
            {"name": "Left", "components": [{"type": "RectTransform", "anchoredPosition": [-400, 0]}, {"type": "Image"},
                                            {"type": "TouchAxisButton", "axis": "moveH", "value": -1}]},
            {"name": "Gas", "components": [{"type": "RectTransform", "anchoredPosition": [400, 0]}, {"type": "Image"},
                                           {"type": "TouchAxisButton", "axis": "moveV", "value": 1}]}]}]}]}]})"));
    Frames(2);
    auto* controls = Get<engine::TouchDriveControls>("Canvas/Touch");
    EXPECT_FALSE(controls->visible());
    ui.PointerDown(-1, {5, 5});  // the mouse does not bring them up
    ui.PointerUp(-1, {5, 5});
    Frames(1);
    EXPECT_FALSE(controls->visible());
    Tap({5, 5}, 0);
    Frames(1);
    // Asserted because the pad starts inactive, and the presses below need its buttons laid out.
    ASSERT_TRUE(controls->visible());

    // Steering with one finger and accelerating with another at once.
    ui.PointerDown(0, At("Canvas/Touch/Pad/Left"));
    ui.PointerDown(1, At("Canvas/Touch/Pad/Gas"));
    Frames(1);
    EXPECT_FLOAT_EQ(input.GetVirtual("moveH"), -1.0f);
    EXPECT_FLOAT_EQ(input.GetVirtual("moveV"), 1.0f);
    ui.PointerUp(0, At("Canvas/Touch/Pad/Left"));
    Frames(1);
    EXPECT_FLOAT_EQ(input.GetVirtual("moveH"), 0.0f);
    EXPECT_FLOAT_EQ(input.GetVirtual("moveV"), 1.0f);
    ui.PointerUp(1, At("Canvas/Touch/Pad/Gas"));
    Frames(1);
    // The input system is a local of this test while the engine belongs to the fixture and
    // outlives it, so the engine must let go of it before it is destroyed.
    Engine().RemoveSubsystem(&input);
}

// The request alone has to show the pad: no pointer event is sent, and the object named by the
// controls path must change from inactive to active.
TEST_F(WidgetTest, TouchControlsShowOnRequestWithoutATouch) {
    ASSERT_TRUE(LoadText(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Touch", "components": [{"type": "TouchDriveControls", "controls": "Canvas/Touch/Pad"}],
         "children": [{"name": "Pad", "active": false}]}]}]})"));
    ui.SetTouchControlsRequested(true);
    Frames(2);
    EXPECT_TRUE(Get<engine::TouchDriveControls>("Canvas/Touch")->visible());
    EXPECT_TRUE(Object("Canvas/Touch/Pad")->activeSelf());
}

// A listener that rebinds its own button while the click runs: every listener the click found is
// called once, the new one only from the next click on.
TEST_F(WidgetTest, AListenerRebindingItsButtonLetsTheClickFinishOnTheListenersItStartedWith) {
    // Click is called directly, so the button needs no canvas or rectangle. The first listener
    // goes on using its captures after RemoveAllListeners, so the click has to keep the listeners
    // it started with alive until it ends. The first click gives "abc" and the second adds just
    // "n".
    auto* button = Engine().CreateObject("Button")->AddComponent<engine::Button>();
    std::string heard;
    button->onClick.AddListener([&] {
        heard += "a";
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([&] { heard += "n"; });
    });
    button->onClick.AddListener([&] { heard += "b"; });
    button->onClick.AddListener([&] { heard += "c"; });
    button->Click();
    EXPECT_EQ(heard, "abc");
    button->Click();
    EXPECT_EQ(heard, "abcn");
}

}  // namespace
}  // namespace tricircuit::testing
