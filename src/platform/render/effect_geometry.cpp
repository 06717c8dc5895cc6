/*
 * Builds world-space triangles for particles and trails in one pair of vertex and index arrays.
 * Begin empties them and stores the camera axes and the time the later calls read, so it must come
 * first in a frame. Each Add call notes where its indices start, appends its shapes and lets
 * CloseBatch record that range with the material. Indices count from the start of the shared
 * vertices, so all batches work from a single upload.
 */
#include "platform/render/effect_geometry.hpp"

#include <algorithm>

#include "platform/render/particle_system.hpp"
#include "platform/render/trail_renderer.hpp"

namespace engine {

void EffectGeometry::Begin(const glm::vec3& cameraPosition, const glm::quat& cameraRotation, double now) {
    cameraPosition_ = cameraPosition;
    cameraRight_ = cameraRotation * glm::vec3(1, 0, 0);
    cameraUp_ = cameraRotation * glm::vec3(0, 1, 0);
    now_ = now;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void EffectGeometry::CloseBatch(const Material* material, std::uint32_t firstIndex) {
    const auto count = static_cast<std::uint32_t>(indices_.size()) - firstIndex;
    // A system without particles, or a trail too short to draw, leaves no batch, so every batch
    // has something to draw.
    if (count > 0) batches_.push_back({material, firstIndex, count});
}

void EffectGeometry::AddParticles(const ParticleSystem& system) {
    const auto firstIndex = static_cast<std::uint32_t>(indices_.size());
    for (const Particle& p : system.particles()) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float half = 0.5f * p.size * glm::mix(1.0f, system.endSizeFactor, t);
        glm::vec4 colour = p.color;
        // At t 0.05 the factor is 0.5 * 0.95 = 0.475; it peaks at t 0.1 with 0.9 and reaches 0 at
        // the end of life.
        colour.a *= std::min(1.0f, t * 10.0f) * (1.0f - t);  // a quick fade in, a long fade out
        const glm::vec3 r = cameraRight_ * half, u = cameraUp_ * half;
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        vertices_.push_back({p.position - r - u, {0, 1}, colour});
        vertices_.push_back({p.position + r - u, {1, 1}, colour});
        vertices_.push_back({p.position + r + u, {1, 0}, colour});
        vertices_.push_back({p.position - r + u, {0, 0}, colour});
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    }
    CloseBatch(system.material.get(), firstIndex);
}

void EffectGeometry::AddRibbonPoint(const glm::vec3& position, const glm::vec3& side, float width, float v,
                                    glm::vec4 colour) {
    vertices_.push_back({position - side * (width * 0.5f), {0, v}, colour});
    vertices_.push_back({position + side * (width * 0.5f), {1, v}, colour});
}

void EffectGeometry::AddTrail(const TrailRenderer& trail) {
    const auto firstIndex = static_cast<std::uint32_t>(indices_.size());
    const std::span<const TrailPoint> points = trail.points();
    const bool flat = trail.alignment == TrailAlignment::Flat;
    const glm::vec3 head = trail.transform().position();
    const std::size_t n = points.size();
    std::size_t start = 0;
    while (start < n) {
        // A point marked startsRibbon opens a new ribbon, so each round takes the run up to the
        // next mark and no triangle bridges the gap.
        std::size_t end = start + 1;
        while (end < n && !points[end].startsRibbon) ++end;
        // The newest ribbon reaches up to the object while it still emits.
        const bool live = trail.emitting && end == n && glm::distance(points[n - 1].position, head) > 1e-3f;
        // The object's position counts as one more point, at index end - start, for which the
        // lambdas below answer with the object's present state. One stored point is then enough
        // for a ribbon.
        const std::size_t count = end - start + (live ? 1 : 0);
        if (count >= 2) {
            auto pointAt = [&](std::size_t k) { return k < end - start ? points[start + k].position : head; };
            auto upAt = [&](std::size_t k) { return k < end - start ? points[start + k].up : trail.transform().up(); };
            auto timeAt = [&](std::size_t k) { return k < end - start ? points[start + k].time : now_; };
            const auto base = static_cast<std::uint32_t>(vertices_.size());
            float along = 0.0f;
            for (std::size_t k = 0; k < count; ++k) {
                const glm::vec3 p = pointAt(k);
                // The tangent spans both neighbours; at either end the missing neighbour is the
                // point itself, so the ribbon follows its first or last segment there.
                const glm::vec3 prev = pointAt(k == 0 ? 0 : k - 1), next = pointAt(std::min(count - 1, k + 1));
                glm::vec3 tangent = next - prev;
                if (glm::dot(tangent, tangent) < 1e-8f) tangent = glm::vec3(0, 0, 1);
                tangent = glm::normalize(tangent);
                const glm::vec3 up = glm::normalize(upAt(k));
                // A flat ribbon lies square to the up vector, any other turns its face to the
                // camera. Where the two vectors are parallel the cross product vanishes and could
                // not be normalised, so the camera's right takes over.
                glm::vec3 side = flat ? glm::cross(up, tangent) : glm::cross(tangent, cameraPosition_ - p);
                if (glm::dot(side, side) < 1e-8f) side = cameraRight_;
                side = glm::normalize(side);
                const float age = trail.time > 0.0f ? static_cast<float>((now_ - timeAt(k)) / trail.time) : 0.0f;
                const float t = std::clamp(age, 0.0f, 1.0f);
                const float width = glm::mix(trail.startWidth, trail.endWidth, t);
                const glm::vec4 colour = glm::mix(trail.startColor, trail.endColor, t);
                if (k > 0) along += glm::distance(p, pointAt(k - 1));
                // The texture advances by one per start width of length: a ribbon 0.2 wide and 1
                // long ends at v 5. The floor of 0.05 prevents a division by zero.
                AddRibbonPoint(flat ? p + up * trail.groundOffset : p, side, width,
                               along / std::max(0.05f, trail.startWidth), colour);
            }
            for (std::uint32_t k = 0; k + 1 < count; ++k) {
                // Point k owns vertices base + 2k and base + 2k + 1, so each segment joins four of
                // them into two triangles; 5 points give 4 segments and 24 indices.
                const std::uint32_t a = base + 2 * k;
                for (std::uint32_t i : {a, a + 1, a + 3, a, a + 3, a + 2}) indices_.push_back(i);
            }
        }
        start = end;
    }
    CloseBatch(trail.material.get(), firstIndex);
}

}  // namespace engine
