#include "race/place_label_stack.hpp"

#include <gtest/gtest.h>

namespace tricircuit {
namespace {

PlaceLabelBox Box(float x, float y, float away, bool shown = true) {
    PlaceLabelBox b;
    b.at = {x, y};
    b.size = {120.0f, 30.0f};
    b.away = away;
    b.shown = shown;
    return b;
}

TEST(PlaceLabelStack, FartherLabelsClimbAboveNearerOnesTheyWouldCover) {
    // Three karts bunched on screen, listed farthest first: the nearest keeps its place, the next sits
    // on it, the farthest on top of both.
    std::vector<PlaceLabelBox> boxes{Box(505, 305, 40), Box(500, 300, 10), Box(495, 302, 20)};
    std::vector<int> order;
    StackPlaceLabels(boxes, order);
    EXPECT_FLOAT_EQ(boxes[1].lift, 0.0f);
    EXPECT_FLOAT_EQ(boxes[2].at.y + boxes[2].lift, 300.0f + 30.0f + 2.0f);
    EXPECT_FLOAT_EQ(boxes[0].at.y + boxes[0].lift, 332.0f + 30.0f + 2.0f);
}

TEST(PlaceLabelStack, LabelsApartHiddenOrAlreadyClearStayWhereTheyAre) {
    std::vector<PlaceLabelBox> boxes{Box(100, 300, 10), Box(400, 300, 20),  // side by side
                                     Box(100, 380, 30),                     // well above the first
                                     Box(102, 301, 5, false)};              // hidden: takes no room
    std::vector<int> order;
    StackPlaceLabels(boxes, order);
    for (const PlaceLabelBox& b : boxes) EXPECT_FLOAT_EQ(b.lift, 0.0f);
}

TEST(PlaceLabelStack, ALiftLandingOnAnotherLabelKeepsClimbing) {
    // The farthest label clears the nearest only to land on the middle one, which sits higher up.
    std::vector<PlaceLabelBox> boxes{Box(500, 300, 10), Box(560, 335, 20), Box(530, 310, 30)};
    std::vector<int> order;
    StackPlaceLabels(boxes, order);
    EXPECT_FLOAT_EQ(boxes[1].lift, 0.0f);
    EXPECT_FLOAT_EQ(boxes[2].at.y + boxes[2].lift, 335.0f + 32.0f);
}

}  // namespace
}  // namespace tricircuit
