/*
 * Builds the ground as a square height grid centred on the bounding box of the track's rings. Each
 * vertex takes its base height from the nearest ring's floor, gains hill height with distance from
 * that ring, and is then lowered by the channels in list order. AppendGrid() turns the finished
 * grid into triangles. Every vertex scans all rings, so the cost grows with resolution squared
 * times the ring count.
 */
#include "platform/geometry/terrain_mesh.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/geometry/mesh_builder.hpp"

namespace engine {
namespace {

float SmoothStep(float edge0, float edge1, float x) {
    const float t = glm::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Gentle, deterministic undulation between 0 and 1.
float Hills(float x, float z) {
    return 0.5f + 0.3f * std::sin(x * 0.021f + 1.3f) * std::cos(z * 0.017f + 0.4f) + 0.2f * std::sin((x + z) * 0.043f);
}

}  // namespace

Mesh BuildTerrainMesh(const TerrainShape& terrain, const TrackShape& track, const std::vector<TrackRing>& rings) {
    Mesh mesh;
    mesh.name = "terrain";
    if (rings.empty() || terrain.resolution < 1) return mesh;

    // lowest() is needed for hi: min() is the smallest positive float and would be wrong for a
    // track at negative coordinates.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    std::vector<float> floors;
    floors.reserve(rings.size());
    for (const TrackRing& r : rings) {
        lo = glm::min(lo, glm::vec2(r.centre.x, r.centre.z));
        hi = glm::max(hi, glm::vec2(r.centre.x, r.centre.z));
        floors.push_back(RingFloor(track, r));
    }
    const glm::vec2 centre = (lo + hi) * 0.5f;
    const float half = terrain.size * 0.5f;

    MeshGrid grid;
    grid.rows = terrain.resolution + 1;
    grid.cols = terrain.resolution + 1;
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.cols; ++c) {
            const float x =
                centre.x - half + terrain.size * static_cast<float>(c) / static_cast<float>(terrain.resolution);
            // centre is a vec2 of (x, z), so its y holds the world z.
            const float z =
                centre.y - half + terrain.size * static_cast<float>(r) / static_cast<float>(terrain.resolution);
            std::size_t nearest = 0;
            float best = std::numeric_limits<float>::max();
            for (std::size_t i = 0; i < rings.size(); ++i) {
                const glm::vec2 d(rings[i].centre.x - x, rings[i].centre.z - z);
                const float d2 = glm::dot(d, d);
                if (d2 < best) {
                    best = d2;
                    nearest = i;
                }
            }
            const TrackRing& ring = rings[nearest];
            // The embankment counts in full because its foot lies as far out as it drops. With
            // width 10, shoulder 2, embankment 1 and clearance 8, hills start 16 m from the ring's
            // centre.
            const float reach = ring.width * 0.5f + track.shoulderWidth + track.embankment + terrain.clearance;
            const float rise = SmoothStep(reach, reach + terrain.falloff, std::sqrt(best));
            float y = floors[nearest] - terrain.depthBelow + rise * terrain.hillHeight * Hills(x, z);
            for (const TerrainChannel& ch : terrain.channels) {
                const glm::vec2 ab = ch.to - ch.from;
                // Clamping t keeps the nearest point between the channel's ends; the 1e-6 avoids
                // dividing by 0 when both ends coincide.
                const float t =
                    glm::clamp(glm::dot(glm::vec2(x, z) - ch.from, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
                const float off = glm::length(glm::vec2(x, z) - (ch.from + ab * t));
                const float bank = 1.0f - SmoothStep(ch.width * 0.5f, ch.width, off);
                // min() keeps a channel from raising ground already below its bed. With width 20,
                // bottom -5 and ground at 3, a point 15 m off has bank 0.5 and ends at -1.
                y = glm::mix(y, std::min(y, ch.bottom), bank);
            }
            grid.positions.emplace_back(x, y, z);
            grid.uvs.emplace_back(x / terrain.uvTileLength, z / terrain.uvTileLength);
        }
    // Rows run along +z and columns along +x, so the faces point up.
    AppendGrid(mesh, grid);
    return mesh;
}

}  // namespace engine
