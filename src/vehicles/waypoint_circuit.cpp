#include "vehicles/waypoint_circuit.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"

namespace tricircuit {

namespace {

// 0..1 where value lies between a and b; 0 when the two are equal (two waypoints at one place).
float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

// value wrapped into [0, length), negative values from the end.
float Repeat(float value, float length) {
    if (length <= 0.0f) return 0.0f;
    // Within the loop already: floor(value / length) is 0 there, and value comes back unchanged.
    if (value >= 0.0f && value < length) return value;
    return std::clamp(value - std::floor(value / length) * length, 0.0f, length);
}

// v mod n for 0 <= v < 2n.
int Wrap(int v, int n) { return v >= n ? v - n : v; }

}  // namespace

void WaypointCircuit::Awake() {
    waypointList.circuit = this;
    waypointList.items = gameObject()->children();
    if (Waypoints().size() >= 2) CachePositionsAndDistances();
    numPoints = static_cast<int>(Waypoints().size());
}

void WaypointCircuit::CachePositionsAndDistances() {
    const std::vector<engine::GameObject*>& items = Waypoints();
    const std::size_t n = items.size();
    points.assign(n + 1, glm::vec3(0.0f));
    distances.assign(n + 1, 0.0f);
    float accumulateDistance = 0.0f;
    for (std::size_t j = 0; j < points.size(); ++j) {
        const engine::GameObject* t1 = items[j % n];
        const engine::GameObject* t2 = items[(j + 1) % n];
        if (!t1 || !t2) continue;
        const glm::vec3 p1 = t1->transform.position();
        const glm::vec3 p2 = t2->transform.position();
        points[j] = p1;
        distances[j] = accumulateDistance;
        accumulateDistance += glm::distance(p1, p2);
    }
    distancesAscending = std::is_sorted(distances.begin(), distances.end());
    // The curve's terms for every point a query can find, from the same four points it would take.
    const int count = static_cast<int>(n);
    spans.assign(points.size(), Span{});
    for (int point = 0; point < static_cast<int>(points.size()); ++point) {
        const glm::vec3& p0 = points[Wrap(point - 2 + count, count)];
        const glm::vec3& p1 = points[Wrap(point - 1 + count, count)];
        const glm::vec3& p2 = points[Wrap(point, count)];
        const glm::vec3& p3 = points[Wrap(point + 1, count)];
        spans[point] = {2.0f * p1, -p0 + p2, 2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3, -p0 + 3.0f * p1 - 3.0f * p2 + p3};
    }
}

RoutePoint WaypointCircuit::GetRoutePoint(float dist) { return GetRoutePoint(dist, lastPoint); }

glm::vec3 WaypointCircuit::GetRoutePosition(float dist) { return GetRoutePosition(dist, lastPoint); }

RoutePoint WaypointCircuit::GetRoutePoint(float dist, int& hint) {
    const glm::vec3 p1 = GetRoutePosition(dist, hint);
    const glm::vec3 p2 = GetRoutePosition(dist + 0.1f, hint);
    const glm::vec3 delta = p2 - p1;
    const float length = glm::length(delta);
    return {p1, length > 0.00001f ? delta / length : glm::vec3(0.0f)};
}

inline int WaypointCircuit::PointAtOrBeyond(float dist, int& hint) const {
    const int last = static_cast<int>(distances.size()) - 1;
    if (!distancesAscending) {
        int point = 0;
        while (point < last && distances[point] < dist) ++point;
        return point;
    }
    // What the search by halving would find, tried first at the hint: the first point at or beyond the
    // distance is the one whose predecessor lies before it.
    const int h = hint;
    if (h >= 0 && h <= last && (h == 0 || distances[h - 1] < dist) && (h == last || distances[h] >= dist)) return h;
    hint = static_cast<int>(std::lower_bound(distances.begin(), distances.end() - 1, dist) - distances.begin());
    return hint;
}

glm::vec3 WaypointCircuit::GetRoutePosition(float dist, int& hint) {
    if (numPoints < 2 || distances.empty())
        return numPoints == 1 && Waypoints()[0] ? Waypoints()[0]->transform.position() : glm::vec3(0.0f);
    if (Length == 0.0f) Length = distances.back();
    dist = Repeat(dist, Length);

    const int point = PointAtOrBeyond(dist, hint);
    p1n = Wrap(point - 1 + numPoints, numPoints);
    p2n = point;
    i = InverseLerp(distances[p1n], distances[p2n], dist);
    if (smoothRoute) {
        p0n = Wrap(point - 2 + numPoints, numPoints);
        p3n = Wrap(point + 1, numPoints);
        p2n = Wrap(point, numPoints);
        P0 = points[p0n];
        P1 = points[p1n];
        P2 = points[p2n];
        P3 = points[p3n];
        // CatmullRom(P0, P1, P2, P3, i), its terms made once per point.
        const Span& s = spans[point];
        return 0.5f * (s.c0 + s.c1 * i + s.c2 * i * i + s.c3 * i * i * i);
    }
    return glm::mix(points[p1n], points[point], i);
}

glm::vec3 WaypointCircuit::CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                      const glm::vec3& p3, float i) {
    return 0.5f * (2.0f * p1 + (-p0 + p2) * i + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * i * i +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * i * i * i);
}

}  // namespace tricircuit
