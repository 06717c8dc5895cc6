/*
 * Evaluates a closed spline by blending four neighbouring entries per segment: the two at its ends
 * and one beyond each. Indices pass through Wrap(), so segment 0 reaches back to the last entry
 * and the last segment runs on to the first. At least one entry is needed, because Wrap() divides
 * by the count.
 */
#include "platform/geometry/catmull_rom.hpp"

#include <algorithm>

namespace engine {
namespace {

template <class T>
T Curve(const T& p0, const T& p1, const T& p2, const T& p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

template <class T>
T CurveDerivative(const T& p0, const T& p1, const T& p2, const T& p3, float t) {
    const float t2 = t * t;
    return 0.5f * ((p2 - p0) + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * (2.0f * t) +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * (3.0f * t2));
}

// In C++ the % result keeps the dividend's sign: with n = 5, -1 stays -1 until adding n makes it
// 4.
int Wrap(int i, int n) { return ((i % n) + n) % n; }

}  // namespace

const glm::vec3& CatmullRomLoop::Point(int i) const {
    return points_[static_cast<std::size_t>(Wrap(i, segmentCount()))];
}

glm::vec3 CatmullRomLoop::Position(int s, float t) const {
    return Curve(Point(s - 1), Point(s), Point(s + 1), Point(s + 2), t);
}

glm::vec3 CatmullRomLoop::Tangent(int s, float t) const {
    return CurveDerivative(Point(s - 1), Point(s), Point(s + 1), Point(s + 2), t);
}

float CatmullRomLoop::SegmentLength(int segment) const {
    constexpr int kSteps = 32;
    float length = 0.0f;
    glm::vec3 previous = Position(segment, 0.0f);
    for (int i = 1; i <= kSteps; ++i) {
        const glm::vec3 p = Position(segment, static_cast<float>(i) / kSteps);
        length += glm::length(p - previous);
        previous = p;
    }
    return length;
}

float CatmullRomLoop::Scalar(const std::vector<float>& values, int s, float t) {
    const int n = static_cast<int>(values.size());
    auto at = [&](int i) { return values[static_cast<std::size_t>(Wrap(i, n))]; };
    const float v = Curve(at(s - 1), at(s), at(s + 1), at(s + 2), t);
    // Values 10, 1, 1, 10 give -0.125 at t = 0.5, which the clamp lifts to 1.
    return std::clamp(v, std::min(at(s), at(s + 1)), std::max(at(s), at(s + 1)));
}

}  // namespace engine
