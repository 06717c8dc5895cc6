#include "platform/render/trail_renderer.hpp"

#include <algorithm>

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

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::LateUpdate() {
    const double now = engine().time.time;
    const auto expired =
        std::find_if(points_.begin(), points_.end(), [&](const TrailPoint& p) { return now - p.time < time; });
    points_.erase(points_.begin(), expired);
    if (!points_.empty()) points_.front().startsRibbon = true;

    if (emitting) {
        const glm::vec3 position = transform().position();
        const bool restart = !wasEmitting_ || points_.empty();
        if (restart || glm::distance(points_.back().position, position) >= minVertexDistance)
            points_.push_back({position, transform().up(), now, restart});
    }
    wasEmitting_ = emitting;
}

void TrailRenderer::Gather(RenderFrame& frame) {
    if (points_.size() >= 1) frame.trails.push_back(this);
}

}  // namespace engine
