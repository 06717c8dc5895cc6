#pragma once
// The bridge that carries the road where it crosses a river bed: a deck closing the road, its shoulders
// and barriers from below, stone piers standing in the bed, and a wooden railing on the barriers.
// Built from the track's cross-sections that lie over the bed; nothing where the road stays on land.
#include <vector>

#include "platform/geometry/mesh.hpp"
#include "platform/geometry/terrain_mesh.hpp"
#include "platform/geometry/track_mesh.hpp"

namespace tricircuit {

struct BridgeShape {
    float pierSpacing = 9.0f;    // m between piers across the river, one on its centre line
    float pierThickness = 1.4f;  // m along the road
    float pierFooting = 1.5f;    // m the piers reach into the bed
    float railHeight = 0.9f;     // m of railing above the barriers' tops
};

// One mesh with vertex colours (stone piers, wooden deck and railing) for a texture to tint; empty
// when the road does not cross the bed.
engine::Mesh BuildBridgeMesh(const engine::TrackShape& track, const std::vector<engine::TrackRing>& rings,
                             const engine::TerrainChannel& river, const BridgeShape& bridge = {});

}  // namespace tricircuit
