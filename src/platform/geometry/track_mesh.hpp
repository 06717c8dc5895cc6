#pragma once
// Race track geometry from a few designer numbers: a closed centre line through control points (a
// uniform Catmull-Rom loop, so it passes through every point), a road strip of the given width and bank,
// shoulders with a soft embankment on both sides, and barrier walls along their outer edges.
//
// Meshes face up (cross(b - a, c - a) points out of the front), carry smooth normals, and road UVs
// run u = 0 (left edge) .. 1 (right edge) across and v = metres along / uvTileLength.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/geometry/mesh.hpp"

namespace engine {

struct TrackPoint {
    glm::vec3 position{0.0f};  // m; y is the elevation
    float width = 12.0f;       // m, the road's full width here
    float bank = 0.0f;         // degrees; positive lowers the right-hand side of the direction of travel
};

struct TrackShape {
    std::vector<TrackPoint> points;  // a closed loop, at least 4
    float shoulderWidth = 4.0f;      // m on each side; 0 for none
    float barrierHeight = 1.5f;      // m above the shoulder's edge; 0 for soft edges (an embankment)
    int samplesPerSegment = 8;       // at least this many cross-sections between two points
    float maxSampleSpacing = 3.0f;   // m; long segments get more cross-sections
    float uvTileLength = 12.0f;      // m of road per texture repeat
    int roadColumns = 4;             // quads across the road (even, so the centre line has vertices)
    float shoulderDrop = 0.1f;       // m the shoulder's outer edge sits below the road's plane
    float embankment = 1.5f;         // m, the soft slope from the shoulder down to the ground
    float barrierThickness = 0.6f;   // m

    // The first problem with the data as "field: reason" ("points[2].width: ..."), or nothing.
    std::optional<std::string> Problem() const;
};

// One cross-section of the track.
struct TrackRing {
    glm::vec3 centre{0.0f};
    glm::vec3 forward{0, 0, 1};  // unit, along the centre line
    glm::vec3 right{1, 0, 0};    // unit, across the banked road
    glm::vec3 up{0, 1, 0};       // unit, the banked road's normal
    float width = 0.0f;          // m
    float distance = 0.0f;       // m along the centre line from point 0
    int segment = 0;             // starts at point `segment` when t is 0
    float t = 0.0f;

    glm::vec3 Edge(float side) const { return centre + right * (side * width * 0.5f); }  // side -1 left, +1 right
};

// Cross-sections around the loop; the last repeats the first at the full length, closing it.
// Every control point is the centre of a ring (the first ring of its segment).
std::vector<TrackRing> SampleTrack(const TrackShape& shape);

Mesh BuildRoadMesh(const TrackShape& shape, const std::vector<TrackRing>& rings);
// Both shoulders, each running from the road's edge out and down its embankment.
Mesh BuildShoulderMesh(const TrackShape& shape, const std::vector<TrackRing>& rings);
// Both walls (inner face, top, outer face), reaching a metre below the shoulders; empty without height.
Mesh BuildBarrierMesh(const TrackShape& shape, const std::vector<TrackRing>& rings);
// The direction across the track at a ring, level with the ground.
glm::vec3 LevelRight(const TrackRing& ring);
// The outer edge of a shoulder (side -1 left, +1 right): where its barrier stands.
glm::vec3 ShoulderOuterEdge(const TrackShape& shape, const TrackRing& ring, float side);
// How far the barrier walls reach below the shoulders' outer edges (hiding any gap under them).
inline constexpr float kBarrierFooting = 1.0f;  // m
// The lowest point of a cross-section including its shoulders and embankments: the ground under the
// track must stay below it.
float RingFloor(const TrackShape& shape, const TrackRing& ring);

}  // namespace engine
