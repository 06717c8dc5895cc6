#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/render/null_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_painter.hpp"
#include "ui_fixture.hpp"

namespace tricircuit::testing {
namespace {

constexpr const char* kLayout = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}],
   "children": [
     {"name": "Corner", "components": [
        {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
         "anchoredPosition": [-40, 40], "sizeDelta": [200, 100]},
        {"type": "Image"}]},
     {"name": "Inset", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, -60]}],
      "children": [
        {"name": "TopLeft", "components": [
           {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
            "anchoredPosition": [10, -10], "sizeDelta": [50, 20]}]}]},
     {"name": "Half", "scale": [0.5, 0.5, 1], "components": [
        {"type": "RectTransform", "pivot": [0, 0], "sizeDelta": [400, 200]}]}]}]})";

engine::UIRect RectOf(engine::GameObject* o) { return o->GetComponent<engine::RectTransform>()->rect(); }

class LayoutTest : public UITest {};

TEST_F(LayoutTest, AnchorsPivotsAndOffsetsPlaceRectanglesInCanvasUnits) {
    ASSERT_TRUE(LoadText(kLayout));
    ui.SetScreenSize({1920, 1080});
    ui.Layout(Engine());
    const auto corner = RectOf(Object("Canvas/Corner"));
    EXPECT_FLOAT_EQ(corner.min.x, 1680);
    EXPECT_FLOAT_EQ(corner.min.y, 40);
    EXPECT_FLOAT_EQ(corner.max.x, 1880);
    EXPECT_FLOAT_EQ(corner.max.y, 140);
    const auto inset = RectOf(Object("Canvas/Inset"));
    EXPECT_FLOAT_EQ(inset.min.x, 50);
    EXPECT_FLOAT_EQ(inset.max.y, 1050);
    const auto topLeft = RectOf(Object("Canvas/Inset/TopLeft"));
    EXPECT_FLOAT_EQ(topLeft.min.x, 60);
    EXPECT_FLOAT_EQ(topLeft.max.y, 1040);
    // A scale of one half shrinks the rectangle about its pivot (here its lower left corner).
    const auto half = RectOf(Object("Canvas/Half"));
    EXPECT_FLOAT_EQ(half.size().x, 200);
    EXPECT_FLOAT_EQ(half.min.x, 960);
}

// A run that draws no frame lays out when something reads the layout, and the reader sees it as laid out
// then: a rectangle moved since, a hit test on it, and nothing of an object gone.
TEST_F(LayoutTest, WithoutDrawnFramesTheLayoutIsMadeWhenRead) {
    ASSERT_TRUE(LoadText(kLayout));
    engine::NullRenderer renderer(1920, 1080);
    Engine().AddSubsystem(&renderer);
    Frames(2);
    auto* corner = Get<engine::RectTransform>("Canvas/Corner");
    corner->anchoredPosition = {-140, 40};
    EXPECT_FLOAT_EQ(corner->rect().min.x, 1580);
    EXPECT_EQ(ui.Raycast({1680, 90}), Object("Canvas/Corner"));
    Engine().Destroy(Object("Canvas/Corner"));
    Frames(2);
    EXPECT_EQ(ui.Raycast({1680, 90}), nullptr);
    EXPECT_FLOAT_EQ(RectOf(Object("Canvas/Inset/TopLeft")).min.x, 60);
    Engine().RemoveSubsystem(&renderer);
}

TEST_F(LayoutTest, TheCanvasScalesWithTheScreenAndKeepsAnchoredMargins) {
    ASSERT_TRUE(LoadText(kLayout));
    struct Case {
        glm::vec2 screen;
        float scale;
    };
    // Half the reference size halves everything; a wider phone blends width and height in log space.
    for (const Case c : {Case{{960, 540}, 0.5f}, Case{{2400, 1080}, std::exp2(0.5f * std::log2(1.25f))}}) {
        SCOPED_TRACE(c.screen.x);
        ui.SetScreenSize(c.screen);
        const glm::vec2 corner = At("Canvas/Corner", {1, 0});
        EXPECT_NEAR(corner.x, c.screen.x - 40 * c.scale, 0.01f);
        EXPECT_NEAR(corner.y, 40 * c.scale, 0.01f);
        const glm::vec2 size = At("Canvas/Corner", {1, 1}) - At("Canvas/Corner", {0, 0});
        EXPECT_NEAR(size.x, 200 * c.scale, 0.01f);
        EXPECT_NEAR(size.y, 100 * c.scale, 0.01f);
        // A stretched rectangle follows the screen's own shape.
        const glm::vec2 inset = At("Canvas/Inset", {1, 1}) - At("Canvas/Inset", {0, 0});
        EXPECT_NEAR(inset.x, c.screen.x - 100 * c.scale, 0.01f);
        EXPECT_NEAR(inset.y, c.screen.y - 60 * c.scale, 0.01f);
    }
}

TEST_F(LayoutTest, InactiveObjectsAreNotLaidOutAndTakeNoHits) {
    ASSERT_TRUE(LoadText(kLayout));
    const glm::vec2 at = At("Canvas/Corner");
    EXPECT_EQ(ui.Raycast(at), Object("Canvas/Corner"));
    Object("Canvas/Corner")->SetActive(false);
    ui.Layout(Engine());
    EXPECT_FALSE(ui.ScreenPoint(Engine().activeScene()->Find("Canvas/Corner")).has_value());
    EXPECT_EQ(ui.Raycast(at), nullptr);
}

// A layout of a tree laid out before finds every change made since: moved anchors, a new child before
// the others, a child moved to the front, a rectangle removed, an object that came back, the canvas's
// match, the screen's size.
TEST_F(LayoutTest, EachLayoutFollowsWhatChangedSinceTheLastOne) {
    ASSERT_TRUE(LoadText(kLayout));
    ui.SetScreenSize({1920, 1080});
    ui.Layout(Engine());
    engine::GameObject* inset = Object("Canvas/Inset");
    engine::GameObject* topLeft = Object("Canvas/Inset/TopLeft");
    auto* corner = Get<engine::RectTransform>("Canvas/Corner");
    struct Step {
        const char* what;
        std::function<void()> change;
        std::function<void()> check;
    };
    engine::GameObject* added = nullptr;
    const Step steps[] = {
        {"anchors",
         [&] {
             corner->anchorMin = corner->anchorMax = {0, 0};
         },
         [&] { EXPECT_FLOAT_EQ(corner->rect().min.x, -240); }},
        {"a new first child",
         [&] {
             added = Engine().CreateObject("Added");
             added->SetParent(inset, false);
             added->SetSiblingIndex(0);
             auto* rt = added->AddComponent<engine::RectTransform>();
             rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
             rt->sizeDelta = {30, 30};
         },
         [&] {
             EXPECT_FLOAT_EQ(RectOf(added).min.x, 50);
             EXPECT_FLOAT_EQ(RectOf(topLeft).min.x, 60);
         }},
        {"the last child to the front", [&] { topLeft->SetSiblingIndex(0); },
         [&] {
             EXPECT_FLOAT_EQ(RectOf(added).max.x, 80);
             EXPECT_FLOAT_EQ(RectOf(topLeft).max.y, 1040);
         }},
        {"a rectangle removed", [&] { Engine().Destroy(added->GetComponent<engine::RectTransform>()); },
         [&] {
             EXPECT_EQ(ui.ScreenPoint(added, {1, 1}), ui.ScreenPoint(inset, {1, 1}));
         }},
        {"hidden", [&] { topLeft->SetActive(false); }, [&] { EXPECT_FALSE(ui.ScreenPoint(topLeft).has_value()); }},
        {"shown again", [&] { topLeft->SetActive(true); }, [&] { EXPECT_TRUE(ui.ScreenPoint(topLeft).has_value()); }},
        {"a wider screen",
         [&] {
             ui.SetScreenSize({3840, 1080});
         },
         [&] { EXPECT_NEAR(RectOf(inset).max.x, 3840 / std::sqrt(2.0f) - 50, 0.01f); }},
        {"the canvas's match", [&] { Get<engine::Canvas>("Canvas")->matchWidthOrHeight = 1.0f; },
         [&] { EXPECT_FLOAT_EQ(RectOf(inset).max.x, 3840 - 50); }},
        {"a smaller screen",
         [&] {
             ui.SetScreenSize({1920, 540});
         },
         [&] { EXPECT_FLOAT_EQ(RectOf(inset).max.x, 3840 - 50); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        Frames(1);
        ui.Layout(Engine());
        step.check();
    }
}

// Canvases switched on, off or disabled during play stack by sorting order, then scene order; a canvas
// inside another is laid out as part of it.
TEST_F(LayoutTest, CanvasesThatComeAndGoStackBySortingOrderThenSceneOrder) {
    ASSERT_TRUE(LoadText(R"({"objects": [
      {"name": "Front", "active": false, "components": [{"type": "Canvas", "sortingOrder": 1}], "children": [
        {"name": "Cover", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                                         {"type": "Image"}]}]},
      {"name": "Back", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                                         {"type": "Image"}]},
        {"name": "Inner", "components": [{"type": "Canvas", "sortingOrder": -5}], "children": [
          {"name": "Badge", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"}]}]}]},
      {"name": "Late", "components": [{"type": "Canvas"}], "children": [
        {"name": "Strip", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
                                          "pivot": [0.5, 0], "sizeDelta": [0, 100]}, {"type": "Image"}]}]}]})"));
    const glm::vec2 middle = At("Back/Panel");
    const glm::vec2 bottom = At("Late/Strip");
    // The nested canvas's own order does not lift it out of Back; it is Back's last child.
    EXPECT_EQ(ui.Raycast(middle), Object("Back/Inner/Badge"));
    // Late comes after Back in the scene: on top at the same sorting order.
    EXPECT_EQ(ui.Raycast(bottom), Object("Late/Strip"));
    Object("Front")->SetActive(true);
    Frames(1);
    EXPECT_EQ(ui.Raycast(middle), Object("Front/Cover"));
    EXPECT_EQ(ui.Raycast(bottom), Object("Front/Cover"));
    Object("Front")->GetComponent<engine::Canvas>()->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(ui.Raycast(middle), Object("Back/Inner/Badge"));
    Object("Late")->SetActive(false);
    Frames(1);
    EXPECT_EQ(ui.Raycast(bottom), Object("Back/Panel"));
}

// Area covered by the triangles of a draw list, in pixels.
float Area(const engine::DrawList2D& list) {
    float area = 0.0f;
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const glm::vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        area += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return area;
}

TEST(RadialFill, CoversTheFilledFractionOfTheRectangleFromItsOrigin) {
    const engine::UIRect r{{0, 0}, {200, 100}};
    for (float amount : {0.1f, 0.25f, 0.3f, 0.5f, 0.875f, 1.0f}) {
        SCOPED_TRACE(amount);
        engine::DrawList2D list;
        engine::UIPainter painter(list, {200, 100});
        painter.Radial(r, amount, 2, true, false, glm::vec4(1), nullptr);
        // Equal angles do not cover equal areas of a rectangle; at these fractions the pie's edge ends
        // in a corner or half way along a side, where the area is known exactly.
        const float expected = amount == 0.1f || amount == 0.3f ? -1.0f : amount * 200 * 100;
        if (expected > 0) EXPECT_NEAR(Area(list), expected, 1.0f);
        else EXPECT_GT(Area(list), 0.0f);
    }
    engine::DrawList2D none;
    engine::UIPainter painter(none, {200, 100});
    painter.Radial(r, 0.0f, 0, true, false, glm::vec4(1), nullptr);
    EXPECT_TRUE(none.empty());
}

TEST(RadialFill, StartsAtTheOriginAndTurnsTheChosenWay) {
    // A quarter from the top, clockwise, lies in the upper right quadrant (screen: right, above centre).
    for (bool clockwise : {true, false}) {
        engine::DrawList2D list;
        engine::UIPainter painter(list, {100, 100});
        painter.Radial({{0, 0}, {100, 100}}, 0.25f, 2, clockwise, false, glm::vec4(1), nullptr);
        for (const engine::Vertex2D& v : list.vertices()) {
            if (clockwise) EXPECT_GE(v.position.x, 50.0f - 1e-3f);
            else EXPECT_LE(v.position.x, 50.0f + 1e-3f);
            EXPECT_LE(v.position.y, 50.0f + 1e-3f);  // y down: above the centre
        }
    }
}

TEST_F(LayoutTest, AFilledImageDrawsItsFractionAndTheUVsFollow) {
    ASSERT_TRUE(LoadText(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [400, 40]},
          {"type": "Image", "imageType": 1, "fillMethod": 0, "fillAmount": 0.25}]}]}]})"));
    engine::DrawList2D list;
    ui.Layout(Engine());
    ui.Draw(list, {1920, 1080});
    ASSERT_EQ(list.vertices().size(), 4u);
    EXPECT_NEAR(Area(list), 100 * 40, 0.5f);
    EXPECT_FLOAT_EQ(list.vertices()[1].uv.x, 0.25f);
}

}  // namespace
}  // namespace tricircuit::testing
