// The polyline the autopilot and the kart log project karts onto.
#include "circuit_path.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace tricircuit::testing {
namespace {

// The nearest point of `count` segments from `first` on, looking at every one of them in turn (the first
// of equally near ones wins), and of the whole loop when that is further than the search radius.
CircuitPath::Projection Look(const std::vector<glm::vec3>& points, const glm::vec3& p, std::size_t first,
                             std::size_t count) {
    const std::size_t n = points.size();
    std::vector<float> starts(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i) starts[i] = starts[i - 1] + glm::distance(points[i - 1], points[i]);
    CircuitPath::Projection best;
    float bestSquared = -1.0f;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t i = (first + k) % n;
        const glm::vec3 a = points[i], ab = points[(i + 1) % n] - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 q = a + ab * t;
        const float d2 = glm::dot(p - q, p - q);
        if (bestSquared < 0.0f || d2 < bestSquared) {
            bestSquared = d2;
            best.segment = i;
            best.distance = starts[i] + std::sqrt(len2) * t;
        }
    }
    best.offset = std::sqrt(std::max(bestSquared, 0.0f));
    return best;
}

CircuitPath::Projection Expected(const std::vector<glm::vec3>& points, const glm::vec3& p, std::size_t hint) {
    const std::size_t n = points.size();
    const CircuitPath::Projection near = Look(points, p, (hint + n - 3) % n, std::min<std::size_t>(n, 11));
    return near.offset <= 30.0f ? near : Look(points, p, 0, n);
}

// A wobbly loop far from the origin, with a repeated point and a hairpin.
std::vector<glm::vec3> Loop() {
    std::vector<glm::vec3> points;
    for (int i = 0; i < 40; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 40.0f;
        const float r = 120.0f + 25.0f * std::sin(3.0f * a);
        points.push_back(glm::vec3(900.0f, 12.0f, -700.0f) +
                         glm::vec3(r * std::cos(a), 2.0f * std::sin(a), r * std::sin(a)));
    }
    points.insert(points.begin() + 10, points[10]);
    points.insert(points.begin() + 20, points[19] + glm::vec3(0.0f, 0.0f, 0.5f));
    points.insert(points.begin() + 21, points[19]);
    return points;
}

// On the points and between them, near the loop and far from it, from hints near and far: the search
// finds what a look at every segment of its range finds, bit for bit.
TEST(CircuitPath, ProjectFindsWhatALookAtEverySegmentOfItsRangeFinds) {
    const std::vector<glm::vec3> points = Loop();
    const std::size_t n = points.size();
    const CircuitPath path(points);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> around(-8.0f, 8.0f), far(-400.0f, 400.0f);
    std::vector<glm::vec3> probes(points.begin(), points.end());
    for (std::size_t i = 0; i < n; ++i) {
        probes.push_back((points[i] + points[(i + 1) % n]) * 0.5f);
        for (int k = 0; k < 6; ++k)
            probes.push_back(points[i] + glm::vec3(around(random), around(random), around(random)));
    }
    for (int k = 0; k < 50; ++k) probes.push_back(points[0] + glm::vec3(far(random), 0.0f, far(random)));
    for (const glm::vec3& p : probes)
        for (std::size_t hint : {std::size_t{0}, std::size_t{9}, std::size_t{20}, std::size_t{33}, n - 1}) {
            const CircuitPath::Projection want = Expected(points, p, hint);
            const CircuitPath::Projection got = path.Project(p, hint);
            EXPECT_EQ(got.segment, want.segment) << p.x << " " << p.z << " from " << hint;
            EXPECT_EQ(got.distance, want.distance) << p.x << " " << p.z << " from " << hint;
            EXPECT_EQ(got.offset, want.offset) << p.x << " " << p.z << " from " << hint;
        }
}

}  // namespace
}  // namespace tricircuit::testing
