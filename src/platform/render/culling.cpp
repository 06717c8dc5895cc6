#include "platform/render/culling.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void ExtractPlanes(const glm::mat4& m, glm::vec4* planes) {
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
}

Bounds WorldBounds(const glm::mat4& model, glm::vec3 boundsMin, glm::vec3 boundsMax) {
    const glm::vec3 centre = glm::vec3(model * glm::vec4((boundsMin + boundsMax) * 0.5f, 1.0f));
    const glm::vec3 half = (boundsMax - boundsMin) * 0.5f;
    const glm::mat3 m(model);
    const glm::vec3 extent = glm::abs(m[0]) * half.x + glm::abs(m[1]) * half.y + glm::abs(m[2]) * half.z;
    return {centre - extent, centre + extent};
}

bool BoxVisible(const glm::vec4* planes, const Bounds& box) {
    const glm::vec3 centre = (box.min + box.max) * 0.5f, extent = (box.max - box.min) * 0.5f;
    for (int i = 0; i < 6; ++i) {
        const glm::vec3 n(planes[i]);
        if (glm::dot(n, centre) + planes[i].w + glm::dot(glm::abs(n), extent) < 0.0f) return false;
    }
    return true;
}

bool BoxBeyondShadowMap(const glm::mat4& toMap, const Bounds& box, float fadeEnd) {
    // The map is affine, so the box's corners span the range of each coordinate over the whole box; the
    // box is beyond the map when all of them lie past one of the square's four sides.
    const float low = 0.5f - fadeEnd * 0.5f, high = 0.5f + fadeEnd * 0.5f;
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner(i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                               i & 4 ? box.max.z : box.min.z);
        const glm::vec2 t(toMap * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, t);
        hi = glm::max(hi, t);
    }
    return lo.x >= high || hi.x <= low || lo.y >= high || hi.y <= low;
}

bool DirectionNearView(const glm::mat4& projection, glm::vec3 forward, glm::vec3 toward, float reach) {
    if (projection[3][3] != 0.0f || projection[0][0] == 0.0f || projection[1][1] == 0.0f) return true;
    // The tangents of half the view's width and height give the half angle of the cone round its corners.
    const float halfDiagonal = std::atan(std::hypot(1.0f / projection[0][0], 1.0f / projection[1][1]));
    const float apart = std::acos(std::clamp(glm::dot(forward, toward), -1.0f, 1.0f));
    return apart <= halfDiagonal + reach;
}

}  // namespace engine
