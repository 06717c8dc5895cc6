#include "platform/render/trail_renderer.hpp"

#include "platform/core/engine.hpp"

namespace engine {

void TrailRenderer::Awake() {
    if (!material) {
        material = std::make_shared<Material>();
        material->name = "Trail";
        material->shader = "Transparent";
    }
    points_.reserve(256);
}

void TrailRenderer::Clear() {
    points_.clear();
    first_ = 0;
}

void TrailRenderer::LateUpdate() {
    const double now = engine().time.time;
    while (first_ < points_.size() && now - points_[first_].time >= time) ++first_;
    // Expired points are dropped in bulk, once they are half the store: a long mark does not move its
    // points down every frame.
    if (first_ > 0 && first_ * 2 >= points_.size()) {
        points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(first_));
        first_ = 0;
    }
    if (first_ < points_.size()) points_[first_].startsRibbon = true;

    // The points only ever show in a drawn frame: a run that draws none records no mark.
    if (emitting && FramesDrawn()) {
        const glm::vec3 position = transform().position();
        const bool restart = !wasEmitting_ || first_ == points_.size();
        if (restart || glm::distance(points_.back().position, position) >= minVertexDistance) {
            // A full store drops its expired points first: the store grows only for a mark that
            // really holds more points than it.
            if (points_.size() == points_.capacity() && first_ > 0) {
                points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(first_));
                first_ = 0;
            }
            points_.push_back({position, transform().up(), now, restart});
        }
    }
    wasEmitting_ = emitting;
}

void TrailRenderer::Gather(RenderFrame& frame) {
    if (points_.size() >= 1) frame.trails.push_back(this);
}

}  // namespace engine
