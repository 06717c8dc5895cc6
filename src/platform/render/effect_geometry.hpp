#pragma once
// Turns particles and trails into world-space triangles for the frame: camera-facing squares for
// particles, ribbons for trails. Batches keep each system's material apart. Plain CPU work, so the
// shapes can be checked without a GPU; the arrays keep their capacity between frames.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/material.hpp"

namespace engine {

class ParticleSystem;
class TrailRenderer;

struct EffectVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

struct EffectBatch {
    const Material* material;
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
};

class EffectGeometry {
public:
    void Begin(const glm::vec3& cameraPosition, const glm::quat& cameraRotation, double now);
    void AddParticles(const ParticleSystem& system);
    void AddTrail(const TrailRenderer& trail);

    const std::vector<EffectVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<EffectBatch>& batches() const { return batches_; }

private:
    void AddRibbonPoint(const glm::vec3& position, const glm::vec3& side, float width, float v, glm::vec4 colour);
    void CloseBatch(const Material* material, std::uint32_t firstIndex);

    glm::vec3 cameraPosition_{0.0f};
    glm::vec3 cameraRight_{1, 0, 0};
    glm::vec3 cameraUp_{0, 1, 0};
    double now_ = 0.0;
    std::vector<EffectVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<EffectBatch> batches_;
};

}  // namespace engine
