#pragma once
// Building blocks for generated meshes: grids of vertices turned into triangles with smooth normals,
// and closed slabs around a surface (trigger volumes that a body resting on the surface stays inside).
#include <vector>

#include <glm/glm.hpp>

#include "platform/geometry/mesh.hpp"

namespace engine {

// A grid of rows x cols vertices, row-major. Rows run forward; columns must run so that
// cross(forward, column direction) points out of the front face (for a road: left to right).
struct MeshGrid {
    int rows = 0;
    int cols = 0;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    // The last row repeats the first (a closed loop): normals are smoothed across the join.
    bool closedRows = false;

    glm::vec3& At(int r, int c) { return positions[static_cast<std::size_t>(r * cols + c)]; }
    const glm::vec3& At(int r, int c) const { return positions[static_cast<std::size_t>(r * cols + c)]; }
};

// Appends the grid's vertices, smooth normals and triangles facing front (cross(b - a, c - a) points out).
void AppendGrid(Mesh& mesh, const MeshGrid& grid);

// A closed shell around a surface: the surface raised `above` along its normals, lowered `below`, and
// walls along its open edges.
Mesh BuildSlab(const Mesh& surface, float above, float below);

}  // namespace engine
