/*
 * While the primary pointer is held, each Update reads a colour off the object under it into
 * value. A physics cast finds the collider, but the texture coordinate comes from a second test:
 * the same pointer ray, moved into the object's space, is run against the mesh's triangles. That
 * coordinate then selects one texel. With no hit, no material or no readable pixels, value keeps
 * its last colour.
 */
#include "garage/object_palette.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "garage/primary_pointer.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace tricircuit {

namespace {

// The texture coordinate where a ray (in the mesh's own space) first meets the mesh's triangles.
std::optional<glm::vec2> TextureCoordOf(const engine::Mesh& mesh, const glm::vec3& origin, const glm::vec3& dir) {
    // Coordinates are looked up with the position indices below, so a mesh without one per vertex
    // is turned away first.
    if (mesh.uvs.size() != mesh.positions.size()) return std::nullopt;
    float nearest = std::numeric_limits<float>::infinity();
    std::optional<glm::vec2> uv;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
        const glm::vec3 a = mesh.positions[i0], e1 = mesh.positions[i1] - a, e2 = mesh.positions[i2] - a;
        // Möller-Trumbore test: u and v become the weights of the second and third corners, d the
        // distance along dir.
        const glm::vec3 p = glm::cross(dir, e2);
        const float det = glm::dot(e1, p);
        // A determinant near zero means a ray parallel to the triangle or a triangle without area,
        // and the divisions would blow up. Its sign is not tested, so back faces count too.
        if (std::fabs(det) < 1e-9f) continue;
        const glm::vec3 s = origin - a;
        const float u = glm::dot(s, p) / det;
        const glm::vec3 q = glm::cross(s, e1);
        const float v = glm::dot(dir, q) / det;
        const float d = glm::dot(e2, q) / det;
        if (u < 0.0f || v < 0.0f || u + v > 1.0f || d < 0.0f || d >= nearest) continue;
        nearest = d;
        // The three weights add up to 1: u = 0.25 and v = 0.25 leave 0.5 for the first corner.
        uv = mesh.uvs[i0] * (1.0f - u - v) + mesh.uvs[i1] * u + mesh.uvs[i2] * v;
    }
    return uv;
}

}  // namespace

void ObjectPalette::Update() {
    if (!PrimaryPointer::Held()) return;
    glm::vec3 origin, dir;
    engine::RaycastHit hit;
    // Cast keeps its ray to itself, so Ray is called as well to have origin and dir for the
    // triangle test.
    if (!PrimaryPointer::Ray(engine(), origin, dir) || !PrimaryPointer::Cast(engine(), _Layer, hit) || !hit.collider)
        return;
    engine::GameObject* object = hit.collider->gameObject();
    const auto* renderer = object->GetComponent<engine::MeshRenderer>();
    const engine::Material* material = renderer ? renderer->sharedMaterial() : nullptr;
    if (!material) return;
    if (!material->mainTexture) {
        value = material->color;
        return;
    }
    // Only a mesh collider tells where on the texture the ray landed; elsewhere the corner is sampled.
    glm::vec2 uv(0.0f);
    const auto* meshCollider = dynamic_cast<const engine::MeshCollider*>(hit.collider);
    if (!meshCollider) {
        engine::Log::Warning("ObjectPalette: '" + object->name + "' has no mesh collider");
    } else if (meshCollider->mesh()) {
        const engine::Transform& t = object->transform;
        const glm::vec3 localOrigin = t.InverseTransformPoint(origin);
        // Subtracting two transformed points cancels the translation and keeps rotation and scale.
        // The result need not have unit length: that scales every d alike and leaves the nearest
        // triangle the same.
        const glm::vec3 localDir = t.InverseTransformPoint(origin + dir) - localOrigin;
        uv = TextureCoordOf(*meshCollider->mesh(), localOrigin, localDir).value_or(glm::vec2(0.0f));
    }
    const engine::Texture& texture = *material->mainTexture;
    const std::vector<std::uint8_t>& texels = texture.Texels();
    // A texture whose pixels are not kept cannot be read: the colour stays as it was.
    if (texture.width <= 0 || texture.height <= 0 ||
        texels.size() < static_cast<std::size_t>(texture.width) * texture.height * 4)
        return;
    // On a texture 256 wide, uv.x = 1 gives 256 and is clamped to 255. Coordinates outside 0..1
    // take the edge texel and do not wrap.
    const int x = std::clamp(static_cast<int>(uv.x * texture.width), 0, texture.width - 1);
    const int y = std::clamp(static_cast<int>(uv.y * texture.height), 0, texture.height - 1);
    // Texture v = 0 is the top row of pixels, as the renderer samples it.
    const std::size_t i = (static_cast<std::size_t>(y) * texture.width + x) * 4;
    // Four bytes per texel: x = 3, y = 2 at width 256 starts at byte 2060. The texture's alpha is
    // ignored and the result is opaque.
    value = glm::vec4(texels[i] / 255.0f, texels[i + 1] / 255.0f, texels[i + 2] / 255.0f, 1.0f);
}

}  // namespace tricircuit
