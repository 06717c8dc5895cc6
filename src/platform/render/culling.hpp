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

}  // namespace engine
