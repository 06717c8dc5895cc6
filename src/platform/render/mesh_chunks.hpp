#pragma once
// Big meshes (a track's road, shoulders, barriers and terrain run round the whole circuit) are split into
// chunks on a grid over their two widest axes, so the renderer culls and draws only the chunks in view
// (or in the sun's shadow map) instead of shading every vertex of the circuit twice a frame. The chunks
// are ranges of one index buffer, in the mesh's own space, so any model matrix still applies.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct MeshChunk {
    std::uint32_t firstIndex = 0, indexCount = 0;
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
};

// Meshes with fewer triangles are drawn whole.
constexpr std::size_t kChunkedTriangles = 2048;

// Reorders whole triangles of `indices` (each index below positions.size()) so that those of one grid cell
// lie together, and returns each non-empty cell's range and bounds; empty for a mesh drawn whole.
std::vector<MeshChunk> SplitIntoChunks(const std::vector<glm::vec3>& positions, std::vector<std::uint32_t>& indices);

}  // namespace engine
