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
        segments_.push_back({a, ab, len2, std::sqrt(len2)});
    }
}

CircuitPath::Projection CircuitPath::Nearest(const glm::vec3& point, std::size_t first, std::size_t count) const {
    Projection best;
    float bestSquared = -1.0f;
    const std::size_t n = segments_.size();
    std::size_t i = first % n;
    for (std::size_t k = 0; k < count; ++k, i = i + 1 == n ? 0 : i + 1) {
        const Segment& s = segments_[i];
        const float len2 = s.lengthSquared;
        const float t = len2 > 0.0f ? std::clamp(glm::dot(point - s.a, s.ab) / len2, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 q = s.a + s.ab * t;
        const float d2 = glm::dot(point - q, point - q);
        if (bestSquared < 0.0f || d2 < bestSquared) {
            bestSquared = d2;
            best.segment = i;
            best.distance = starts_[i] + s.length * t;
        }
    }
    best.offset = std::sqrt(std::max(bestSquared, 0.0f));
    return best;
}

CircuitPath::Projection CircuitPath::Project(const glm::vec3& point, std::size_t hint, float searchRadius) const {
    if (!valid()) return {};
    const std::size_t n = points_.size();
    // A few segments back and more ahead: karts move forward between two looks.
    const std::size_t back = std::min<std::size_t>(3, n);
    Projection near = Nearest(point, (hint + n - back) % n, std::min<std::size_t>(n, back + 8));
    if (near.offset <= searchRadius) return near;
    return Nearest(point, 0, n);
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
