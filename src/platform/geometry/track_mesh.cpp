/*
 * Turns a track's control points into meshes for the road, shoulders and barriers. SampleTrack()
 * walks the spline and makes rings, cross-sections holding a centre, axes, a width and the
 * distance travelled; the builders then place columns of vertices on each ring and pass the grid
 * to AppendGrid(). The last ring repeats the first, which the builders rely on when they mark
 * their grids as closed. A shape should pass Problem() before it is sampled, since SampleTrack()
 * repeats none of those checks.
 */
#include "platform/geometry/track_mesh.hpp"

#include <algorithm>
#include <cmath>

#include "platform/geometry/catmull_rom.hpp"
#include "platform/geometry/mesh_builder.hpp"

namespace engine {
namespace {

constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
constexpr float kMaxBank = 60.0f;  // degrees; beyond this the ground test of a kart fails anyway
// Also the upper bound of the clamp in SampleTrack(), which is valid only while samplesPerSegment
// does not exceed it. The 256 in the message of Problem() is typed by hand and must follow a
// change here.
constexpr int kMaxSamplesPerSegment = 256;

bool Finite(float v) { return std::isfinite(v); }
bool Finite(const glm::vec3& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }

std::string Number(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// The points of one shoulder's cross-section from the road's edge outward: edge, middle, outer edge,
// foot of the embankment.
std::vector<glm::vec3> ShoulderProfile(const TrackShape& shape, const TrackRing& ring, float side) {
    // The number of points depends on the shape alone, never on the ring: 4 with shoulder and
    // embankment, 3 or 2 with just one of them, 1 with neither. AppendFace() needs this, as it
    // takes its column count from the first ring.
    const glm::vec3 edge = ring.Edge(side);
    std::vector<glm::vec3> profile{edge};
    glm::vec3 outer = edge;
    if (shape.shoulderWidth > 0.0f) {
        const glm::vec3 across = ring.right * side;
        // The shoulder carries on along the banked road, while its drop is straight down. From an
        // unbanked right edge at x = 5, y = 0, width 2 and drop 0.2 give (6, -0.1) and then (7,
        // -0.2).
        profile.push_back(edge + across * (shape.shoulderWidth * 0.5f) - kWorldUp * (shape.shoulderDrop * 0.5f));
        outer = edge + across * shape.shoulderWidth - kWorldUp * shape.shoulderDrop;
        profile.push_back(outer);
    }
    // Equal steps out and down make a 45 degree slope whatever the bank, because the outward step
    // uses the level right.
    if (shape.embankment > 0.0f) profile.push_back(outer + (LevelRight(ring) * side - kWorldUp) * shape.embankment);
    return profile;
}

// Measures u along each ring's own profile and v along the track, both divided by tile, so the
// texture keeps one scale in both directions. There must be at least one ring, and one list of
// columns per ring.
void AppendFace(Mesh& mesh, const std::vector<TrackRing>& rings, float tile,
                const std::vector<std::vector<glm::vec3>>& columnsPerRing) {
    MeshGrid grid;
    grid.rows = static_cast<int>(rings.size());
    grid.cols = static_cast<int>(columnsPerRing.front().size());
    grid.closedRows = true;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        float across = 0.0f;
        for (int c = 0; c < grid.cols; ++c) {
            const glm::vec3& p = columnsPerRing[r][static_cast<std::size_t>(c)];
            if (c > 0) across += glm::length(p - columnsPerRing[r][static_cast<std::size_t>(c - 1)]);
            grid.positions.push_back(p);
            grid.uvs.emplace_back(across / tile, rings[r].distance / tile);
        }
    }
    AppendGrid(mesh, grid);
}

}  // namespace

glm::vec3 LevelRight(const TrackRing& ring) {
    const glm::vec3 r = glm::cross(kWorldUp, ring.forward);
    const float length = glm::length(r);
    // A vertical forward has no level right, so the ring's own is used.
    return length > 1e-6f ? r / length : ring.right;
}

// Must give the same point as outer in ShoulderProfile(), or the barriers would stand apart from
// the shoulder's edge.
glm::vec3 ShoulderOuterEdge(const TrackShape& shape, const TrackRing& ring, float side) {
    const glm::vec3 edge = ring.Edge(side);
    if (shape.shoulderWidth <= 0.0f) return edge;
    return edge + ring.right * (side * shape.shoulderWidth) - kWorldUp * shape.shoulderDrop;
}

// Returns the first problem found, or nullopt when every check passes. The finite checks are
// needed because NaN makes comparisons such as width <= 0 false and would slip through them.
std::optional<std::string> TrackShape::Problem() const {
    if (points.size() < 4)
        return "points: a closed track needs at least 4 points, found " + std::to_string(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TrackPoint& p = points[i];
        const std::string at = "points[" + std::to_string(i) + "]";
        if (!Finite(p.position)) return at + ".position: not a number";
        if (!Finite(p.width) || p.width <= 0.0f) return at + ".width: must be above 0, found " + Number(p.width);
        if (!Finite(p.bank) || std::abs(p.bank) > kMaxBank)
            return at + ".bank: must be within -60..60 degrees, found " + Number(p.bank);
        // The last point is compared with points[0], since the track is closed; the message then
        // names points[0].
        const TrackPoint& next = points[(i + 1) % points.size()];
        if (glm::length(next.position - p.position) < 0.01f)
            return "points[" + std::to_string((i + 1) % points.size()) + "].position: the same as the point before";
    }
    if (!Finite(shoulderWidth) || shoulderWidth < 0.0f)
        return "shoulderWidth: must be 0 or more, found " + Number(shoulderWidth);
    if (!Finite(barrierHeight) || barrierHeight < 0.0f)
        return "barrierHeight: must be 0 or more, found " + Number(barrierHeight);
    if (samplesPerSegment < 1 || samplesPerSegment > kMaxSamplesPerSegment)
        return "samplesPerSegment: must be 1..256, found " + std::to_string(samplesPerSegment);
    if (!Finite(maxSampleSpacing) || maxSampleSpacing < 0.25f)
        return "maxSampleSpacing: must be at least 0.25, found " + Number(maxSampleSpacing);
    if (!Finite(uvTileLength) || uvTileLength <= 0.0f)
        return "uvTileLength: must be above 0, found " + Number(uvTileLength);
    // An even count puts a column of vertices on the centre line.
    if (roadColumns < 2 || roadColumns % 2 != 0)
        return "roadColumns: must be even and at least 2, found " + std::to_string(roadColumns);
    // shoulderDrop only has to be finite, so a negative one is accepted and raises the shoulder.
    if (!Finite(shoulderDrop) || !Finite(embankment) || embankment < 0.0f || !Finite(barrierThickness) ||
        barrierThickness <= 0.0f)
        return "shoulderDrop, embankment, barrierThickness: not usable numbers";
    return std::nullopt;
}

std::vector<TrackRing> SampleTrack(const TrackShape& shape) {
    std::vector<glm::vec3> positions;
    std::vector<float> widths, banks;
    for (const TrackPoint& p : shape.points) {
        positions.push_back(p.position);
        widths.push_back(p.width);
        banks.push_back(p.bank);
    }
    const CatmullRomLoop spline(positions);
    std::vector<TrackRing> rings;
    for (int s = 0; s < spline.segmentCount(); ++s) {
        // The spacing sets the count, with samplesPerSegment as its least value. At spacing 2 and
        // a minimum of 8, a 50 m segment gets 25 rings and a 10 m one gets 8 instead of 5.
        const int count = std::clamp(static_cast<int>(std::ceil(spline.SegmentLength(s) / shape.maxSampleSpacing)),
                                     shape.samplesPerSegment, kMaxSamplesPerSegment);
        // Stops short of t = 1, because that place is the first ring of the next segment.
        for (int k = 0; k < count; ++k) {
            TrackRing ring;
            ring.segment = s;
            ring.t = static_cast<float>(k) / static_cast<float>(count);
            ring.centre = k == 0 ? positions[static_cast<std::size_t>(s)] : spline.Position(s, ring.t);
            ring.forward = glm::normalize(spline.Tangent(s, ring.t));
            ring.width = CatmullRomLoop::Scalar(widths, s, ring.t);
            const float bank = glm::radians(CatmullRomLoop::Scalar(banks, s, ring.t));
            glm::vec3 levelRight = glm::cross(kWorldUp, ring.forward);
            levelRight = glm::length(levelRight) > 1e-6f ? glm::normalize(levelRight) : glm::vec3(1, 0, 0);
            const glm::vec3 levelUp = glm::cross(ring.forward, levelRight);
            // A positive bank lowers the right side: heading along +Z with a bank of 30, right is
            // about (0.87, -0.5, 0) and up about (0.5, 0.87, 0).
            ring.right = levelRight * std::cos(bank) - levelUp * std::sin(bank);
            ring.up = glm::cross(ring.forward, ring.right);
            if (!rings.empty()) ring.distance = rings.back().distance + glm::length(ring.centre - rings.back().centre);
            rings.push_back(ring);
        }
    }
    // Same place and axes as the first ring, but with the full lap as its distance, so texture
    // coordinates run on across the join instead of jumping back to the start. Its segment is one
    // past the last index, so code that looks up a point by it has to wrap.
    TrackRing closing = rings.front();
    closing.distance = rings.back().distance + glm::length(closing.centre - rings.back().centre);
    closing.segment = spline.segmentCount();
    rings.push_back(closing);
    return rings;
}

Mesh BuildRoadMesh(const TrackShape& shape, const std::vector<TrackRing>& rings) {
    Mesh mesh;
    mesh.name = "road";
    MeshGrid grid;
    grid.rows = static_cast<int>(rings.size());
    grid.cols = shape.roadColumns + 1;
    grid.closedRows = true;
    for (const TrackRing& ring : rings)
        for (int c = 0; c < grid.cols; ++c) {
            const float u = static_cast<float>(c) / static_cast<float>(shape.roadColumns);
            // Maps u from 0..1 to -1..1, left to right: 4 road columns give -1, -0.5, 0, 0.5 and
            // 1. Here u spans the road once whatever its width, unlike the shoulders.
            grid.positions.push_back(ring.Edge(u * 2.0f - 1.0f));
            grid.uvs.emplace_back(u, ring.distance / shape.uvTileLength);
        }
    AppendGrid(mesh, grid);
    return mesh;
}

Mesh BuildShoulderMesh(const TrackShape& shape, const std::vector<TrackRing>& rings) {
    Mesh mesh;
    mesh.name = "shoulders";
    for (float side : {-1.0f, 1.0f}) {
        std::vector<std::vector<glm::vec3>> columns;
        for (const TrackRing& ring : rings) {
            auto profile = ShoulderProfile(shape, ring, side);
            // Columns run left to right so the faces point up.
            if (side < 0.0f) std::reverse(profile.begin(), profile.end());
            columns.push_back(std::move(profile));
        }
        // With neither shoulder nor embankment each profile is a single point, which makes no
        // face.
        if (columns.front().size() >= 2) AppendFace(mesh, rings, shape.uvTileLength, columns);
    }
    return mesh;
}

Mesh BuildBarrierMesh(const TrackShape& shape, const std::vector<TrackRing>& rings) {
    Mesh mesh;
    mesh.name = "barriers";
    if (shape.barrierHeight <= 0.0f) return mesh;
    for (float side : {-1.0f, 1.0f}) {
        std::vector<std::vector<glm::vec3>> inner, top, outer;
        for (const TrackRing& ring : rings) {
            const glm::vec3 base = ShoulderOuterEdge(shape, ring, side);
            // The thickness is measured level, so the barrier's top stays flat across on a banked
            // road.
            const glm::vec3 out = LevelRight(ring) * (side * shape.barrierThickness);
            const glm::vec3 innerBottom = base - kWorldUp * kBarrierFooting;
            const glm::vec3 innerTop = base + kWorldUp * shape.barrierHeight;
            const glm::vec3 outerTop = innerTop + out;
            const glm::vec3 outerBottom = innerBottom + out;
            // Each face's columns run so that forward x column points out of the face.
            if (side > 0.0f) {
                // Heading along +Z, the inner face's columns run up and z cross y is -x, towards
                // the road. The left side swaps each pair to mirror this.
                inner.push_back({innerBottom, innerTop});
                top.push_back({innerTop, outerTop});
                outer.push_back({outerTop, outerBottom});
            } else {
                inner.push_back({innerTop, innerBottom});
                top.push_back({outerTop, innerTop});
                outer.push_back({outerBottom, outerTop});
            }
        }
        // Each face is a grid of its own, so they share no vertices and the normals stay sharp at
        // the corners.
        for (const auto* face : {&inner, &top, &outer}) AppendFace(mesh, rings, shape.uvTileLength, *face);
    }
    return mesh;
}

// The terrain is laid below this height, so any point added to ShoulderProfile() lowers the ground
// with it. Both sides are checked because a bank makes one lower than the other.
float RingFloor(const TrackShape& shape, const TrackRing& ring) {
    float floor = std::min(ring.Edge(-1.0f).y, ring.Edge(1.0f).y);
    for (float side : {-1.0f, 1.0f})
        for (const glm::vec3& p : ShoulderProfile(shape, ring, side)) floor = std::min(floor, p.y);
    return floor;
}

}  // namespace engine
