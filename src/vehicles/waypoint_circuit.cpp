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
    return std::clamp(value - std::floor(value / length) * length, 0.0f, length);
}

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
}

RoutePoint WaypointCircuit::GetRoutePoint(float dist) {
    const glm::vec3 p1 = GetRoutePosition(dist);
    const glm::vec3 p2 = GetRoutePosition(dist + 0.1f);
    const glm::vec3 delta = p2 - p1;
    const float length = glm::length(delta);
    return {p1, length > 0.00001f ? delta / length : glm::vec3(0.0f)};
}

glm::vec3 WaypointCircuit::GetRoutePosition(float dist) {
    if (numPoints < 2 || distances.empty())
        return numPoints == 1 && Waypoints()[0] ? Waypoints()[0]->transform.position() : glm::vec3(0.0f);
    if (Length == 0.0f) Length = distances.back();
    dist = Repeat(dist, Length);

    // The first point at or beyond the distance (the last one at most).
    int point = 0;
    if (distancesAscending) {
        // What the search by halving would find, tried first on the last query's point: the first point
        // at or beyond the distance is the one whose predecessor lies before it.
        const int last = static_cast<int>(distances.size()) - 1;
        const int h = lastPoint;
        if (h >= 0 && h <= last && (h == 0 || distances[h - 1] < dist) && (h == last || distances[h] >= dist)) {
            point = h;
        } else {
            point =
                static_cast<int>(std::lower_bound(distances.begin(), distances.end() - 1, dist) - distances.begin());
            lastPoint = point;
        }
    } else {
        while (point < static_cast<int>(distances.size()) - 1 && distances[point] < dist) ++point;
    }

    p1n = (point - 1 + numPoints) % numPoints;
    p2n = point;
    i = InverseLerp(distances[p1n], distances[p2n], dist);
    if (smoothRoute) {
        p0n = (point - 2 + numPoints) % numPoints;
        p3n = (point + 1) % numPoints;
        p2n = point % numPoints;
        P0 = points[p0n];
        P1 = points[p1n];
        P2 = points[p2n];
        P3 = points[p3n];
        return CatmullRom(P0, P1, P2, P3, i);
    }
    return glm::mix(points[p1n], points[point], i);
}

glm::vec3 WaypointCircuit::CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                      const glm::vec3& p3, float i) {
    return 0.5f * (2.0f * p1 + (-p0 + p2) * i + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * i * i +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * i * i * i);
}

}  // namespace tricircuit
