/*
 * Groups a big mesh's triangles by grid cell, so that each occupied cell becomes one contiguous
 * index range with its own box. The mesh's bounds set the grid, a counting sort puts the triangles
 * in cell order, and a last pass measures each range. Vertices stay where they are; the returned
 * ranges are valid only for the reordered indices.
 */
#include "platform/render/mesh_chunks.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr std::size_t kTrianglesPerChunk = 256;  // on average; cells along the track hold more
constexpr int kMaxCellsPerAxis = 8;
}  // namespace

std::vector<MeshChunk> SplitIntoChunks(const std::vector<glm::vec3>& positions, std::vector<std::uint32_t>& indices) {
    const std::size_t triangles = indices.size() / 3;
    if (triangles < kChunkedTriangles || positions.empty()) return {};
    glm::vec3 lo = positions[indices[0]], hi = lo;
    for (std::uint32_t i : indices) {
        lo = glm::min(lo, positions[i]);
        hi = glm::max(hi, positions[i]);
    }
    // The grid lies over the two widest axes.
    const glm::vec3 size = hi - lo;
    int a = 0, b = 1, narrow = 2;
    // The axis with the smallest extent is left out. A size of (200, 10, 150) gives narrow = 1, so
    // the grid uses x and z.
    if (size.x <= size.y && size.x <= size.z) narrow = 0;
    else if (size.y <= size.z) narrow = 1;
    a = narrow == 0 ? 1 : 0;
    b = narrow == 2 ? 1 : 2;
    // 4096 triangles give sqrt(16) = 4, a 4x4 grid; from 16384 on the limit of 8 per axis holds.
    const int perAxis = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(triangles) / kTrianglesPerChunk)), 1,
                                   kMaxCellsPerAxis);
    auto cellOf = [&](std::size_t t) {
        const glm::vec3 c =
            (positions[indices[t * 3]] + positions[indices[t * 3 + 1]] + positions[indices[t * 3 + 2]]) / 3.0f;
        auto along = [&](int axis) {
            // A flat axis would divide by zero, so all its triangles fall in cell 0.
            const float f = size[axis] > 0.0f ? (c[axis] - lo[axis]) / size[axis] : 0.0f;
            // A centroid on the far edge gives f = 1 and so perAxis; the clamp puts it in the last
            // cell.
            return std::clamp(static_cast<int>(f * static_cast<float>(perAxis)), 0, perAxis - 1);
        };
        return along(a) * perAxis + along(b);
    };
    // Counting sort of the triangles by cell, keeping their order within a cell.
    const int cells = perAxis * perAxis;
    std::vector<int> cellOfTriangle(triangles);
    // Counts go one place up, so after summing, start[c] and start[c + 1] bound cell c. Counts 3,
    // 0, 2 become 0, 3, 3, 5.
    std::vector<std::uint32_t> start(static_cast<std::size_t>(cells) + 1, 0);
    for (std::size_t t = 0; t < triangles; ++t) {
        cellOfTriangle[t] = cellOf(t);
        ++start[static_cast<std::size_t>(cellOfTriangle[t]) + 1];
    }
    for (int c = 0; c < cells; ++c) start[c + 1] += start[c];
    std::vector<std::uint32_t> sorted(triangles * 3);
    // The write positions advance in a copy because start is needed again for the ranges.
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (std::size_t t = 0; t < triangles; ++t) {
        const std::uint32_t slot = next[cellOfTriangle[t]]++;
        std::copy_n(indices.begin() + static_cast<std::ptrdiff_t>(t * 3), 3, sorted.begin() + slot * 3);
    }
    indices.resize(triangles * 3);
    indices.swap(sorted);

    std::vector<MeshChunk> chunks;
    for (int c = 0; c < cells; ++c) {
        if (start[c] == start[c + 1]) continue;
        MeshChunk chunk;
        chunk.firstIndex = start[c] * 3;
        chunk.indexCount = (start[c + 1] - start[c]) * 3;
        // Measured from the vertices, since a triangle is placed by its centroid and may reach
        // beyond its cell.
        chunk.boundsMin = chunk.boundsMax = positions[indices[chunk.firstIndex]];
        for (std::uint32_t i = chunk.firstIndex; i < chunk.firstIndex + chunk.indexCount; ++i) {
            chunk.boundsMin = glm::min(chunk.boundsMin, positions[indices[i]]);
            chunk.boundsMax = glm::max(chunk.boundsMax, positions[indices[i]]);
        }
        chunks.push_back(chunk);
    }
    return chunks;
}

}  // namespace engine
