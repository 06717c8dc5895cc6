// The route circuit's cached distances and positions, and the route tracker that leads an AI kart.
#include <gtest/gtest.h>

#include <string>

#include "support/game_fixture.hpp"
#include "vehicles/waypoint_circuit.hpp"
#include "vehicles/waypoint_progress_tracker.hpp"

namespace tricircuit::testing {
namespace {

// A square route of side 10 m (length 40) through (0,0,0) (10,0,0) (10,0,10) (0,0,10), straight or smooth,
// with an optional extra waypoint repeating the second corner.
std::string Square(bool smooth, bool repeatCorner = false) {
    std::string points = R"({"name": "W0", "position": [0, 0, 0]}, {"name": "W1", "position": [10, 0, 0]},)";
    if (repeatCorner) points += R"({"name": "W1b", "position": [10, 0, 0]},)";
    points += R"({"name": "W2", "position": [10, 0, 10]}, {"name": "W3", "position": [0, 0, 10]})";
    return R"({"objects": [{"name": "Circuit", "components": [{"type": "WaypointCircuit", "smoothRoute": )" +
           std::string(smooth ? "true" : "false") + "}], \"children\": [" + points + "]}";
}

class WaypointCircuitTest : public GameTest<EngineTest> {
protected:
    WaypointCircuit* Load(const std::string& scene) {
        EXPECT_TRUE(LoadText(scene + "]}"));
        return Engine().Find("Circuit")->GetComponent<WaypointCircuit>();
    }
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(WaypointCircuitTest, StraightRouteDistancesWrapBothWays) {
    WaypointCircuit* circuit = Load(Square(false));
    EXPECT_FLOAT_EQ(circuit->GetPathDistance(), 40.0f);
    ExpectNear(circuit->GetRoutePosition(5.0f), {5, 0, 0});
    ExpectNear(circuit->GetRoutePosition(15.0f), {10, 0, 5});
    ExpectNear(circuit->GetRoutePosition(35.0f), {0, 0, 5});
    // Beyond the loop length the route starts again; a negative distance counts back from the end.
    ExpectNear(circuit->GetRoutePosition(45.0f), {5, 0, 0});
    ExpectNear(circuit->GetRoutePosition(-5.0f), {0, 0, 5});
    ExpectNear(circuit->GetRoutePosition(-85.0f), {0, 0, 5});
    EXPECT_FLOAT_EQ(circuit->Length, 40.0f);
    const RoutePoint point = circuit->GetRoutePoint(15.0f);
    ExpectNear(point.direction, {0, 0, 1});
}

TEST_F(WaypointCircuitTest, SmoothRoutePassesThroughTheWaypointsOnACatmullRomCurve) {
    WaypointCircuit* circuit = Load(Square(true));
    ExpectNear(circuit->GetRoutePosition(10.0f), {10, 0, 0});
    ExpectNear(circuit->GetRoutePosition(20.0f), {10, 0, 10});
    // Half-way along the second side the curve bulges outward of the square.
    const glm::vec3 mid = circuit->GetRoutePosition(15.0f);
    EXPECT_GT(mid.x, 10.0f);
    EXPECT_NEAR(mid.z, 5.0f, 1e-4f);
    ExpectNear(WaypointCircuit::CatmullRom({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 0.5f), {1.5f, 0, 0});
}

TEST_F(WaypointCircuitTest, AQueryGivesTheSamePointWhateverCameBefore) {
    // Queries start from the segment the last one found: jumping about the loop (back, forward, across the
    // start, onto a waypoint, onto a repeated corner) must give what a query from the loop's start gives.
    WaypointCircuit* circuit = Load(Square(true, true));
    const float order[] = {5.0f,   5.1f,  15.0f,  10.0f, 10.0f, 39.9f, 0.05f,
                           -0.05f, 20.0f, 19.99f, 30.0f, 2.0f,  40.0f, 0.0f};
    for (float d : order) {
        const glm::vec3 jumped = circuit->GetRoutePosition(d);
        circuit->GetRoutePosition(0.0f);
        const glm::vec3 fresh = circuit->GetRoutePosition(d);
        EXPECT_EQ(jumped, fresh) << d;
        circuit->GetRoutePosition(d + 17.0f);  // somewhere else before the next one
    }
}

TEST_F(WaypointCircuitTest, ACallersOwnHintGivesWhatTheSharedSearchGives) {
    // A tracker keeps its own memory of where it asked last; whatever that holds (a point elsewhere on the
    // loop, one out of range), the answer is the one a query from the loop's start gives, bit for bit.
    for (bool smooth : {false, true}) {
        WaypointCircuit* circuit = Load(Square(smooth, true));
        const float order[] = {5.0f, 5.1f, 15.0f, 10.0f, 39.9f, 0.05f, -0.05f, 20.0f, 19.99f, 40.0f, 0.0f, 95.0f};
        for (int start : {0, 2, 4, 5, 99, -3}) {
            int hint = start;
            for (float d : order) {
                const RoutePoint own = circuit->GetRoutePoint(d, hint);
                circuit->GetRoutePosition(0.0f);
                const RoutePoint shared = circuit->GetRoutePoint(d);
                EXPECT_EQ(own.position, shared.position) << d << " from hint " << start;
                EXPECT_EQ(own.direction, shared.direction) << d << " from hint " << start;
            }
        }
    }
}

TEST_F(WaypointCircuitTest, SmoothRouteIsTheCatmullRomCurveOfTheFourPointsAroundIt) {
    // Along the second side (W1 to W2) of the square with the repeated corner W1b: the points before and
    // after are W1 and W3 around W1b to W2.
    WaypointCircuit* circuit = Load(Square(true, true));
    const glm::vec3 w1{10, 0, 0}, w2{10, 0, 10}, w3{0, 0, 10}, w0{0, 0, 0};
    struct Case {
        float dist;
        glm::vec3 p0, p1, p2, p3;
        float i;
    };
    const Case cases[] = {{12.5f, w1, w1, w2, w3, 0.25f},
                          {15.0f, w1, w1, w2, w3, 0.5f},
                          {27.5f, w1, w2, w3, w0, 0.75f},
                          {35.0f, w2, w3, w0, w1, 0.5f},
                          {42.5f, w3, w0, w1, w1, 0.25f}};
    for (const Case& c : cases)
        EXPECT_EQ(circuit->GetRoutePosition(c.dist), WaypointCircuit::CatmullRom(c.p0, c.p1, c.p2, c.p3, c.i))
            << c.dist;
}

TEST_F(WaypointCircuitTest, TwoWaypointsAtOnePlaceGiveNoDivisionByZero) {
    for (bool smooth : {false, true}) {
        WaypointCircuit* circuit = Load(Square(smooth, true));
        EXPECT_FLOAT_EQ(circuit->GetPathDistance(), 40.0f);
        const glm::vec3 at = circuit->GetRoutePosition(10.0f);
        EXPECT_TRUE(glm::all(glm::equal(at, at))) << "not a number at the repeated waypoint";
        ExpectNear(at, {10, 0, 0});
        if (!smooth) ExpectNear(circuit->GetRoutePosition(12.0f), {10, 0, 2});
    }
}

TEST_F(WaypointCircuitTest, ACircuitOfOneWaypointCachesNothing) {
    ASSERT_TRUE(LoadText(R"({"objects": [{"name": "Circuit", "components": [{"type": "WaypointCircuit"}],
        "children": [{"name": "W0", "position": [3, 0, 4]}]}]})"));
    WaypointCircuit* circuit = Engine().Find("Circuit")->GetComponent<WaypointCircuit>();
    EXPECT_FLOAT_EQ(circuit->GetPathDistance(), 0.0f);
    ExpectNear(circuit->GetRoutePosition(12.0f), {3, 0, 4});
}

// A kart object with a tracker on the square route (no AI controller: the speed stays 0).
class TrackerTest : public WaypointCircuitTest {
protected:
    WaypointProgressTracker* LoadKart(const glm::vec3& at, int style = 0) {
        const std::string kart = R"(, {"name": "Kart", "position": [)" + std::to_string(at.x) + "," +
                                 std::to_string(at.y) + "," + std::to_string(at.z) +
                                 R"(], "components": [{"type": "WaypointProgressTracker", "progressStyle": )" +
                                 std::to_string(style) + "}]}";
        Load(Square(false) + kart);
        return Engine().Find("Kart")->GetComponent<WaypointProgressTracker>();
    }
};

TEST_F(TrackerTest, AParkedKartBehindItsProgressPointMakesNoProgressButItsTargetLeads) {
    WaypointProgressTracker* tracker = LoadKart({-2, 0, 0});
    Frames(10);
    EXPECT_FLOAT_EQ(tracker->progressDistance, 0.0f);
    ASSERT_NE(tracker->target, nullptr);
    EXPECT_EQ(tracker->target->name, "Kart Waypoint Target");
    ExpectNear(tracker->target->transform.position(), {5, 0, 0});
    // The target faces along the route 50 m on (10 m into the second lap: up the second side).
    ExpectNear(tracker->target->transform.forward(), {0, 0, 1});
}

TEST_F(TrackerTest, AKartPastItsProgressPointAdvancesByHalfTheGapEachFrame) {
    WaypointProgressTracker* tracker = LoadKart({4, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(tracker->progressDistance, 2.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(tracker->progressDistance, 3.0f);
    Frames(20);
    EXPECT_NEAR(tracker->progressDistance, 4.0f, 1e-3f);
    // Progress is never wrapped: near the end of a lap a kart not yet past its point stays put, and
    // once past, progress counts on beyond the loop length.
    tracker->gameObject()->transform.SetPosition({0, 0, 5});
    tracker->progressDistance = 38.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(tracker->progressDistance, 38.0f);
    tracker->gameObject()->transform.SetPosition({4, 0, 0});
    Frames(30);
    EXPECT_NEAR(tracker->progressDistance, 44.0f, 1e-2f);
}

TEST_F(TrackerTest, TheLaneOffsetShiftsTheTargetAlongWorldForward) {
    WaypointProgressTracker* tracker = LoadKart({-2, 0, 0});
    tracker->WaypointOffset = {3, 0, -1.5f};
    Frames(1);
    ExpectNear(tracker->target->transform.position(), {5, 0, -1.5f});
}

TEST_F(TrackerTest, PointToPointStepsToTheNextWaypointOnArrival) {
    WaypointProgressTracker* tracker = LoadKart({1, 0, 0}, 1);
    Frames(1);
    EXPECT_EQ(tracker->progressNumValue(), 1);
    ExpectNear(tracker->target->transform.position(), {10, 0, 0});
    tracker->gameObject()->transform.SetPosition({9, 0, 1});
    Frames(1);
    EXPECT_EQ(tracker->progressNumValue(), 2);
    tracker->Reset();
    EXPECT_EQ(tracker->progressNumValue(), 0);
    EXPECT_FLOAT_EQ(tracker->progressDistance, 0.0f);
    ExpectNear(tracker->target->transform.position(), {0, 0, 0});
}

}  // namespace
}  // namespace tricircuit::testing
