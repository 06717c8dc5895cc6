/*
 * Feeds pointer presses to the UI system and checks which object takes them, whether a click
 * results and which bound calls run. Most tests load one scene with two overlapping buttons, work
 * out screen points from the laid-out rectangles, and send down, move and up events straight to
 * the fixture's UI system. Results are read back from components on the Target object, where a
 * recorder counts pings and a receiver keeps its arguments in order, or from the captured log. The
 * last test loads its own scene to follow a whole drag.
 */
#include <gtest/gtest.h>

#include "platform/base/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_press.hpp"
#include "ui_fixture.hpp"

namespace tricircuit::testing {
namespace {

// A button on a panel, a second button covering part of the first, and a recorder to bind to.
constexpr const char* kButtons = R"({"objects": [
  {"name": "Target", "components": [{"type": "Recorder"}, {"type": "Receiver"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                      {"type": "Image", "raycastTarget": false}], "children": [
      {"name": "Next", "components": [
         {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [300, 120]},
         {"type": "Image"},
         {"type": "Button", "onClick": [
            {"target": "Target", "component": "Recorder", "operation": "Ping"},
            {"target": "Target", "component": "Receiver", "operation": "TakeInt", "argument": 3}]}],
       "children": [{"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                                    {"type": "Text", "text": "NEXT"}]}]},
      {"name": "Cover", "components": [
         {"type": "RectTransform", "anchoredPosition": [150, 0], "sizeDelta": [100, 100]},
         {"type": "Image"}, {"type": "Button"}]}]}]}]})";

class PointerTest : public UITest {
protected:
    // The base SetUp registers the component types that kButtons names, so it has to run before
    // the scene is loaded.
    void SetUp() override {
        UITest::SetUp();
        ASSERT_TRUE(LoadText(kButtons));
        Frames(1);
    }
    // Looks the recorder up in the scene on each call, so the loaded scene must hold a Target with
    // a Recorder on it.
    int pings() { return Get<Recorder>("Target")->calls; }
};

// Next is 300 wide and centred, so it spans -150 to 150 around the panel's middle, while Cover
// spans 100 to 200. Fraction 0.2 of Next is -90, clear of Cover; a fraction above about 0.83 would
// land in the overlap.
TEST_F(PointerTest, DownAndUpOverAButtonClickItAndRunTheBoundCalls) {
    Tap(At("Canvas/Panel/Next", {0.2f, 0.5f}));
    EXPECT_EQ(pings(), 1);
    // The size is asserted, not just expected, because the next line indexes the first element.
    ASSERT_EQ(Get<Receiver>("Target")->received.size(), 1u);
    EXPECT_EQ(Get<Receiver>("Target")->received[0], 3);
    // A press on the label, which takes no hits, still reaches the button under it.
    Tap(At("Canvas/Panel/Next/Label", {0.3f, 0.5f}));
    EXPECT_EQ(pings(), 2);
}

// A click is refused in two ways here: the release lands in a screen corner away from the button,
// which also clears its pressed state, and then a complete tap lands on a button that is not
// interactable.
TEST_F(PointerTest, ClicksNeedTheReleaseOverTheSameButtonAndAnInteractableOne) {
    ui.PointerDown(0, At("Canvas/Panel/Next", {0.2f, 0.5f}));
    EXPECT_TRUE(Get<engine::Button>("Canvas/Panel/Next")->pressed());
    ui.PointerUp(0, {5, 5});
    EXPECT_EQ(pings(), 0);
    EXPECT_FALSE(Get<engine::Button>("Canvas/Panel/Next")->pressed());

    Get<engine::Button>("Canvas/Panel/Next")->interactable = false;
    Tap(At("Canvas/Panel/Next", {0.2f, 0.5f}));
    EXPECT_EQ(pings(), 0);
}

TEST_F(PointerTest, TheObjectOnTopTakesThePress) {
    // The cover sits over the right end of the button and comes later in the file, so it is on top.
    Tap(At("Canvas/Panel/Cover", {0.3f, 0.5f}));
    EXPECT_EQ(pings(), 0);
    // With Cover inactive the overlap belongs to Next again: fraction 0.9 of Next is 120 from the
    // middle, inside the 100 to 200 that Cover took before.
    Object("Canvas/Panel/Cover")->SetActive(false);
    Tap(At("Canvas/Panel/Next", {0.9f, 0.5f}));
    EXPECT_EQ(pings(), 1);
}

// The world listener gets a press only when it began off the UI. Where a press begins decides its
// owner until release, so the list stays empty after the first press, gains three phases from the
// second, and still has three after the third.
TEST_F(PointerTest, PressesOverUIDoNotReachTheWorldAndOthersDo) {
    std::vector<engine::PointerPhase> world;
    ui.AddWorldListener([&](engine::PointerPhase phase, const engine::PointerEventData&) { world.push_back(phase); });
    const glm::vec2 onButton = At("Canvas/Panel/Next");
    ui.PointerDown(-1, onButton);
    EXPECT_TRUE(ui.IsPointerOverUI());
    EXPECT_TRUE(ui.IsPointerOverUI(-1));
    ui.PointerUp(-1, onButton);
    EXPECT_TRUE(world.empty());

    // The panel's image takes no hits, so beside the buttons the press is the world's.
    ui.PointerDown(-1, {20, 20});
    EXPECT_FALSE(ui.IsPointerOverUI());
    ui.PointerUp(-1, {20, 20});
    EXPECT_EQ(world, (std::vector{engine::PointerPhase::Down, engine::PointerPhase::Up, engine::PointerPhase::Click}));
    // A press that began over UI stays the UI's even when the finger slides off.
    ui.PointerDown(0, onButton);
    ui.PointerMove(0, {20, 20});
    EXPECT_TRUE(ui.IsPointerOverUI(0));
    ui.PointerUp(0, {20, 20});
    EXPECT_EQ(world.size(), 3u);
}

// Pointer 1 goes down and up beside the buttons while pointer 0 holds Next. If the two shared
// press state, that release would end the hold and the ping would be lost.
TEST_F(PointerTest, TouchesAreIndependentPointers) {
    const glm::vec2 next = At("Canvas/Panel/Next", {0.2f, 0.5f});
    ui.PointerDown(0, next);
    ui.PointerDown(1, {20, 20});
    ui.PointerUp(1, {20, 20});
    EXPECT_TRUE(Get<engine::Button>("Canvas/Panel/Next")->pressed());
    ui.PointerUp(0, next);
    EXPECT_EQ(pings(), 1);
    EXPECT_TRUE(ui.touchSeen());
}

// Three refusals follow the one success: a path with no object, an object without a button, and a
// button that is not interactable. The count staying at 1 shows that a refused press runs no bound
// call.
TEST_F(PointerTest, PressButtonByPathRunsTheWholePressAndReportsWhatItCannotPress) {
    EXPECT_TRUE(engine::ui::PressButton(Engine(), "Canvas/Panel/Next"));
    EXPECT_EQ(pings(), 1);
    EXPECT_FALSE(engine::ui::PressButton(Engine(), "Canvas/Panel/Missing"));
    EXPECT_TRUE(engine::Log::Contains("no active UI object at 'Canvas/Panel/Missing'", engine::LogLevel::Warning));
    EXPECT_FALSE(engine::ui::PressButton(Engine(), "Canvas/Panel"));
    Get<engine::Button>("Canvas/Panel/Next")->interactable = false;
    EXPECT_FALSE(engine::ui::PressButton(Engine(), "Canvas/Panel/Next"));
    EXPECT_EQ(pings(), 1);
}

// Each binding fails at a different stage: finding the component, finding the operation,
// converting the argument. One Click has to log all three, so a failing binding must not stop
// those after it.
TEST_F(PointerTest, BadBindingsAreLoggedNotThrown) {
    auto* button = Get<engine::Button>("Canvas/Panel/Next");
    engine::UIEventBinding wrongComponent{Object("Target"), "Nope", "Ping", {}};
    engine::UIEventBinding wrongOperation{Object("Target"), "Recorder", "Pong", {}};
    engine::UIEventBinding wrongArgument{Object("Target"), "Receiver", "TakeInt", "three"};
    button->onClick.bindings = {wrongComponent, wrongOperation, wrongArgument};
    button->Click();
    EXPECT_TRUE(engine::Log::Contains("has no component 'Nope'", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("no operation named 'Pong'", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("got an argument it cannot take", engine::LogLevel::Error));
}

TEST_F(PointerTest, CodeListenersHearClicksBesideTheBindings) {
    int heard = 0;
    Get<engine::Button>("Canvas/Panel/Next")->onClick.AddListener([&] { ++heard; });
    Tap(At("Canvas/Panel/Next", {0.2f, 0.5f}));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(pings(), 1);
}

using EventTriggerTest = UITest;

// The arguments 1, 2 and 3 mark press, drag step and release, so the receiver's list shows both
// which calls ran and in what order.
TEST_F(EventTriggerTest, PressDragStepsAndReleaseRunTheirOwnCalls) {
    ASSERT_TRUE(LoadText(R"({"objects": [
      {"name": "Target", "components": [{"type": "Receiver"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Area", "components": [
          {"type": "RectTransform", "sizeDelta": [400, 300]}, {"type": "Image"},
          {"type": "EventTrigger",
           "onPointerDown": [{"target": "Target", "component": "Receiver", "operation": "TakeInt", "argument": 1}],
           "onDrag": [{"target": "Target", "component": "Receiver", "operation": "TakeInt", "argument": 2}],
           "onPointerUp": [{"target": "Target", "component": "Receiver", "operation": "TakeInt", "argument": 3}]}]}]}]})"));
    Frames(1);
    const glm::vec2 from = At("Canvas/Area", {0.2f, 0.5f});
    // Four moves of 30 pixels each. The count below asks for three drag calls, not four, since the
    // first move may be used up in passing the drag threshold.
    Drag(0, from, from + glm::vec2(120.0f, 0.0f), 4);
    const auto& got = Get<Receiver>("Target")->received;
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got.front(), 1);
    EXPECT_EQ(got.back(), 3);
    int drags = 0;
    for (const auto& v : got) drags += v == 2 ? 1 : 0;
    EXPECT_GE(drags, 3) << "one call per drag step past the threshold";
}

}  // namespace
}  // namespace tricircuit::testing
