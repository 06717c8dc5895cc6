#pragma once
// A track's closed route: its waypoints are the direct children of the route object, in child order, and
// after the last one the route continues with the first. The AI karts' route trackers ask it for points
// along the loop; the race start hands its waypoints to the level. Its geometry is cached once, when the
// circuit is created: moving a waypoint later changes nothing.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class WaypointCircuit;

struct WaypointList {
    WaypointCircuit* circuit = nullptr;
    std::vector<engine::GameObject*> items;  // waypoint objects in route order
};

// A point of the route and the unit direction the route runs there (zero where it cannot tell).
struct RoutePoint {
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f};
};

class WaypointCircuit : public engine::Component {
public:
    // Designer fields
    bool smoothRoute = true;                  // a Catmull-Rom curve through the points, else straight segments
    float editorVisualisationSubsteps = 100;  // steps of an editor preview of the route

    // Run-time state
    WaypointList waypointList;

    const std::vector<engine::GameObject*>& Waypoints() const { return waypointList.items; }

    void Awake() override;
    void DeclareFields(engine::FieldSet& f) override {
        f("smoothRoute", smoothRoute)("editorVisualisationSubsteps", editorVisualisationSubsteps);
    }

    // The point at a distance along the route (wrapped both ways) and the direction toward the point
    // 0.1 m further on.
    RoutePoint GetRoutePoint(float dist);
    glm::vec3 GetRoutePosition(float dist);
    // The same, for a caller that asks again and again near its own place on the route (a kart's
    // tracker): `hint` is its own memory of the point found last, tried before any search.
    RoutePoint GetRoutePoint(float dist, int& hint);
    glm::vec3 GetRoutePosition(float dist, int& hint);
    // m, the loop's length: the last cached distance.
    float GetPathDistance() const { return distances.empty() ? 0.0f : distances.back(); }
    static glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                                float i);

    float Length = 0.0f;  // m, the loop length; taken from the cache at the first position query

private:
    void CachePositionsAndDistances();
    // The first point at or beyond a wrapped distance (the last one at most), tried first at `hint`.
    int PointAtOrBeyond(float dist, int& hint) const;

    // The curve between the points before `point` and `point`, in the terms CatmullRom adds up:
    // 0.5 * (c0 + c1 i + c2 i^2 + c3 i^3), each made from the four cached points as CatmullRom makes it.
    struct Span {
        glm::vec3 c0{0.0f}, c1{0.0f}, c2{0.0f}, c3{0.0f};
    };

    int numPoints = 0;
    std::vector<glm::vec3> points;    // waypoint positions, the first repeated at the end
    std::vector<float> distances;     // m along the route at each point, the loop length at the end
    bool distancesAscending = false;  // never falling (every waypoint present): searched by halving
    int lastPoint = 0;                // the point the last query found: the next one usually lies on the same segment
    std::vector<Span> spans;          // per point, as `points`
    // Scratch state of the last position query.
    int p0n = 0, p1n = 0, p2n = 0, p3n = 0;
    float i = 0.0f;
    glm::vec3 P0{0.0f}, P1{0.0f}, P2{0.0f}, P3{0.0f};
};

}  // namespace tricircuit
