#pragma once
// A closed uniform Catmull-Rom spline: a smooth loop through every control point, point i sitting at
// the start (t = 0) of segment i.
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class CatmullRomLoop {
public:
    explicit CatmullRomLoop(std::vector<glm::vec3> points) : points_(std::move(points)) {}

    int segmentCount() const { return static_cast<int>(points_.size()); }
    glm::vec3 Position(int segment, float t) const;
    // The derivative along t (not normalised).
    glm::vec3 Tangent(int segment, float t) const;
    // Length of a segment, from a fine polyline.
    float SegmentLength(int segment) const;

    // The same curve through scalar values, held between the two values of the segment so that a
    // width or an angle never overshoots its neighbours.
    static float Scalar(const std::vector<float>& values, int segment, float t);

private:
    const glm::vec3& Point(int i) const;

    std::vector<glm::vec3> points_;
};

}  // namespace engine
