#pragma once
// The ground around a track: a square grid that lies just under the track's lowest edge near it (so
// it never shows through the road) and rises into low rolling hills away from it.
#include <vector>

#include "platform/geometry/mesh.hpp"
#include "platform/geometry/track_mesh.hpp"

namespace engine {

// A straight river bed cut across the ground (and under the road, which crosses it as a bridge): within
// half its width of the line from `from` to `to` (x, z) the ground sinks to `bottom`, with banks as wide
// again on each side.
struct TerrainChannel {
    glm::vec2 from{0.0f}, to{0.0f};
    float width = 20.0f;   // m
    float bottom = -5.0f;  // m, the bed's height
};

struct TerrainShape {
    float size = 500.0f;        // m, the side of the square, centred on the track
    int resolution = 64;        // quads per side
    float depthBelow = 0.4f;    // m under the track's lowest edge nearby
    float clearance = 8.0f;     // m of flat ground beside the track before hills may rise
    float falloff = 60.0f;      // m over which the hills grow to full height
    float hillHeight = 10.0f;   // m
    float uvTileLength = 8.0f;  // m per texture repeat
    std::vector<TerrainChannel> channels;
};

Mesh BuildTerrainMesh(const TerrainShape& terrain, const TrackShape& track, const std::vector<TrackRing>& rings);

}  // namespace engine
