#pragma once
// View-volume tests for drawing: the planes of a view-projection matrix, world boxes of model-space
// bounds, and whether a box lies at least partly inside the planes.
#include <glm/glm.hpp>

namespace engine {

struct Bounds {
    glm::vec3 min, max;
};

// The six planes (inward normals, w the offset) of the volume a view-projection matrix shows.
void ExtractPlanes(const glm::mat4& viewProj, glm::vec4* planes);
// The world-space box around model-space bounds moved by `model`.
Bounds WorldBounds(const glm::mat4& model, glm::vec3 boundsMin, glm::vec3 boundsMax);
bool BoxVisible(const glm::vec4* planes, const Bounds& box);
// Whether the whole box lies where a shadow map has faded out: `toMap` takes world points to the map's
// texture coordinates (an affine, orthographic map), and the shadow is gone where either coordinate's
// distance from the map's middle, 2|t - 0.5|, is at least `fadeEnd`.
bool BoxBeyondShadowMap(const glm::mat4& toMap, const Bounds& box, float fadeEnd);
// Whether any view ray of a perspective projection (whose cone round the view's diagonal holds the
// picture) passes within `reach` radians of the direction `toward` (unit length); a camera's `forward`
// is unit length too. Always true for an orthographic projection.
bool DirectionNearView(const glm::mat4& projection, glm::vec3 forward, glm::vec3 toward, float reach);

}  // namespace engine
