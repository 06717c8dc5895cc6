#pragma once
// A closed polyline through a circuit's waypoints with distances along it: where a point projects onto
// it, and the point a given distance further on. Used by the autopilot and the kart log.
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace tricircuit {

class CircuitPath {
public:
    CircuitPath() = default;
    explicit CircuitPath(std::vector<glm::vec3> points);

    bool valid() const { return points_.size() >= 2 && length_ > 0.0f; }
    float length() const { return length_; }  // m, the whole loop
    std::size_t size() const { return points_.size(); }

    struct Projection {
        float distance = 0.0f;  // m along the loop from the first point
        std::size_t segment = 0;
        float offset = 0.0f;  // m from the path
    };
    // The nearest point of the loop, searching the segments around `hint` first (the whole loop when
    // that is further than `searchRadius` away).
    Projection Project(const glm::vec3& point, std::size_t hint, float searchRadius = 30.0f) const;
    // The point at a distance along the loop (wrapped).
    glm::vec3 PointAt(float distance) const;

private:
    // `likely`: a segment of the range the point is probably nearest to (none when out of range).
    Projection Nearest(const glm::vec3& point, std::size_t first, std::size_t count, std::size_t likely) const;

    // Segment i runs from point i to point i + 1 (the last one back to the first); what a projection
    // needs of it is worked out once, with the same arithmetic a projection would use.
    struct Segment {
        glm::vec3 a{0.0f};
        glm::vec3 ab{0.0f};  // a to b
        float lengthSquared = 0.0f;
        float length = 0.0f;
        glm::vec3 middle{0.0f};  // every point of the segment lies within halfLength of it
        float halfLength = 0.0f;
    };
    // The squared distance from a point to the nearest point of a segment, and that point's place along it.
    static float SquaredDistance(const Segment& s, const glm::vec3& point, float& t);

    std::vector<glm::vec3> points_;
    std::vector<float> starts_;  // m along the loop where segment i (point i to i + 1) starts
    std::vector<Segment> segments_;
    float length_ = 0.0f;
};

}  // namespace tricircuit
