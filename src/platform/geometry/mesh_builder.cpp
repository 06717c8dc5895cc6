#include "platform/geometry/mesh_builder.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

glm::vec3 SafeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
    const float length = glm::length(v);
    return length > 1e-8f ? v / length : fallback;
}

}  // namespace

void AppendGrid(Mesh& mesh, const MeshGrid& g) {
    if (g.rows < 2 || g.cols < 2) return;
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (int r = 0; r < g.rows; ++r) {
        // Across the closing join the neighbours are the rows on the other side of it.
        int previous = r - 1;
        int next = r + 1;
        if (g.closedRows) {
            if (r == 0) previous = g.rows - 2;
            if (r == g.rows - 1) next = 1;
        }
        previous = std::max(previous, 0);
        next = std::min(next, g.rows - 1);
        for (int c = 0; c < g.cols; ++c) {
            const glm::vec3 forward = g.At(next, c) - g.At(previous, c);
            const glm::vec3 across = g.At(r, std::min(c + 1, g.cols - 1)) - g.At(r, std::max(c - 1, 0));
            mesh.positions.push_back(g.At(r, c));
            mesh.normals.push_back(SafeNormalize(glm::cross(forward, across), glm::vec3(0, 1, 0)));
            mesh.uvs.push_back(g.uvs[static_cast<std::size_t>(r * g.cols + c)]);
        }
    }
    for (int r = 0; r + 1 < g.rows; ++r)
        for (int c = 0; c + 1 < g.cols; ++c) {
            const std::uint32_t a = base + static_cast<std::uint32_t>(r * g.cols + c);
            const std::uint32_t b = a + 1;                                    // to the side
            const std::uint32_t cc = a + static_cast<std::uint32_t>(g.cols);  // ahead
            const std::uint32_t d = cc + 1;
            mesh.indices.insert(mesh.indices.end(), {a, cc, b, b, cc, d});
        }
}

Mesh BuildSlab(const Mesh& surface, float above, float below) {
    Mesh slab;
    slab.name = surface.name + " volume";
    const auto n = static_cast<std::uint32_t>(surface.positions.size());
    const bool hasNormals = surface.normals.size() == surface.positions.size();
    for (int side = 0; side < 2; ++side)
        for (std::uint32_t i = 0; i < n; ++i) {
            const glm::vec3 normal = hasNormals ? surface.normals[i] : glm::vec3(0, 1, 0);
            slab.positions.push_back(surface.positions[i] + normal * (side == 0 ? above : -below));
            slab.normals.push_back(side == 0 ? normal : -normal);
        }
    // Top keeps the surface's winding; the bottom faces down.
    for (std::size_t t = 0; t + 2 < surface.indices.size(); t += 3) {
        const std::uint32_t a = surface.indices[t], b = surface.indices[t + 1], c = surface.indices[t + 2];
        slab.indices.insert(slab.indices.end(), {a, b, c, a + n, c + n, b + n});
    }
    // Grids that repeat a row to close a loop share positions but not indices: edges are compared
    // between welded vertices, or the join would count as open.
    std::vector<std::uint32_t> weld(n);
    {
        std::unordered_map<std::uint64_t, std::uint32_t> seen;
        seen.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            const glm::vec3& p = surface.positions[i];
            const auto h = std::hash<float>{}(p.x) * 73856093u ^ std::hash<float>{}(p.y) * 19349663u ^
                           std::hash<float>{}(p.z) * 83492791u;
            auto [it, added] = seen.try_emplace(h, i);
            weld[i] = !added && surface.positions[it->second] == p ? it->second : i;
        }
    }
    auto key = [&weld](std::uint32_t a, std::uint32_t b) {
        return (static_cast<std::uint64_t>(weld[a]) << 32) | weld[b];
    };
    // An open edge belongs to one triangle only: its reverse is in no other triangle.
    std::unordered_map<std::uint64_t, int> directed;
    directed.reserve(surface.indices.size());
    for (std::size_t t = 0; t + 2 < surface.indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) ++directed[key(surface.indices[t + e], surface.indices[t + (e + 1) % 3])];
    for (std::size_t t = 0; t + 2 < surface.indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            const std::uint32_t a = surface.indices[t + e];
            const std::uint32_t b = surface.indices[t + (e + 1) % 3];
            if (directed.count(key(b, a))) continue;
            // The wall faces out of the slab: from the top edge b->a down to the bottom.
            slab.indices.insert(slab.indices.end(), {b, a, a + n, b, a + n, b + n});
        }
    return slab;
}

}  // namespace engine
