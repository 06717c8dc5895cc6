#include "circuit_path.hpp"

#include <algorithm>
#include <cmath>

namespace tricircuit {

CircuitPath::CircuitPath(std::vector<glm::vec3> points) : points_(std::move(points)) {
    starts_.reserve(points_.size());
    segments_.reserve(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) {
        starts_.push_back(length_);
        const glm::vec3 a = points_[i], b = points_[(i + 1) % points_.size()];
        length_ += glm::distance(a, b);
        const glm::vec3 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float len = std::sqrt(len2);
        segments_.push_back({a, ab, len2, len, a + ab * 0.5f, len * 0.5f});
    }
}

float CircuitPath::SquaredDistance(const Segment& s, const glm::vec3& point, float& t) {
    const float len2 = s.lengthSquared;
    t = len2 > 0.0f ? std::clamp(glm::dot(point - s.a, s.ab) / len2, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 q = s.a + s.ab * t;
    return glm::dot(point - q, point - q);
}

CircuitPath::Projection CircuitPath::Nearest(const glm::vec3& point, std::size_t first, std::size_t count,
                                             std::size_t likely) const {
    Projection best;
    float bestSquared = -1.0f;
    const std::size_t n = segments_.size();
    // An upper bound of the nearest squared distance (the likely segment's to begin with): a segment whose
    // middle lies so far away that none of its points comes within it, with a wide margin for rounding,
    // cannot be the nearest one. It is passed over, which leaves the nearest segment (the first of equally
    // near ones) what a look at every segment finds.
    float t = 0.0f;
    float bound = likely < n ? SquaredDistance(segments_[likely], point, t) : -1.0f;
    std::size_t i = first % n;
    for (std::size_t k = 0; k < count; ++k, i = i + 1 == n ? 0 : i + 1) {
        const Segment& s = segments_[i];
        if (bound >= 0.0f) {
            const glm::vec3 m = point - s.middle;
            const float reach = std::sqrt(bound) + s.halfLength;
            if (glm::dot(m, m) > reach * reach * 1.01f + 0.01f) continue;
        }
        const float d2 = SquaredDistance(s, point, t);
        if (bestSquared < 0.0f || d2 < bestSquared) {
            bestSquared = d2;
            best.segment = i;
            best.distance = starts_[i] + s.length * t;
        }
        if (bound < 0.0f || d2 < bound) bound = d2;
    }
    best.offset = std::sqrt(std::max(bestSquared, 0.0f));
    return best;
}

CircuitPath::Projection CircuitPath::Project(const glm::vec3& point, std::size_t hint, float searchRadius) const {
    if (!valid()) return {};
    const std::size_t n = points_.size();
    // A few segments back and more ahead: karts move forward between two looks.
    const std::size_t back = std::min<std::size_t>(3, n);
    Projection near = Nearest(point, (hint + n - back) % n, std::min<std::size_t>(n, back + 8), hint);
    if (near.offset <= searchRadius) return near;
    return Nearest(point, 0, n, near.segment);
}

glm::vec3 CircuitPath::PointAt(float distance) const {
    if (!valid()) return points_.empty() ? glm::vec3(0.0f) : points_.front();
    float d = std::fmod(distance, length_);
    if (d < 0.0f) d += length_;
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), d);
    const std::size_t i = static_cast<std::size_t>(it - starts_.begin()) - 1;
    const glm::vec3 a = points_[i], b = points_[(i + 1) % points_.size()];
    const float len = glm::distance(a, b);
    return len > 0.0f ? a + (b - a) * ((d - starts_[i]) / len) : a;
}

}  // namespace tricircuit
