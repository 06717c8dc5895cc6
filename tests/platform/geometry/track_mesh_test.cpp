/*
 * Builds road, shoulder, barrier, terrain and slab meshes from one hilly test loop and checks
 * their geometry. HillyLoop gives the shape, SampleTrack turns it into rings along the centre
 * line, and the mesh builders take the shape together with those rings, so both must belong to the
 * same track. FaceNormal and OpenEdges measure the results: the first gives a triangle's winding,
 * the second finds gaps. The last test spoils single members of the shape and reads the message
 * from Problem.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "platform/geometry/mesh_builder.hpp"
#include "platform/geometry/terrain_mesh.hpp"
#include "platform/geometry/track_mesh.hpp"

namespace tricircuit::testing {
namespace {

using engine::Mesh;
using engine::TrackRing;
using engine::TrackShape;

// A hilly loop of twelve points with banked bends and changing widths.
TrackShape HillyLoop() {
    TrackShape shape;
    for (int i = 0; i < 12; ++i) {
        // The twelfth point lies at 330 degrees and does not repeat the first; closing the loop is
        // left to the sampler.
        const float a = static_cast<float>(i) / 12.0f * 6.2831853f;
        // Every third point is level, other even ones bank by 8 and other odd ones by -6, so
        // points 0 to 5 have 0, -6, 8, 0, 8, -6.
        const float bank = (i % 3 == 0) ? 0.0f : (i % 2 == 0 ? 8.0f : -6.0f);
        shape.points.push_back({{std::cos(a) * 120.0f, 4.0f + 4.0f * std::sin(a * 2.0f), std::sin(a) * 80.0f},
                                12.0f + static_cast<float>(i % 3),
                                bank});
    }
    return shape;
}

// The argument t is the place of the triangle's first entry in indices, not the triangle's number.
// The result is not normalised, so only its direction and signs are of use.
glm::vec3 FaceNormal(const Mesh& m, std::size_t t) {
    const glm::vec3& a = m.positions[m.indices[t]];
    const glm::vec3& b = m.positions[m.indices[t + 1]];
    const glm::vec3& c = m.positions[m.indices[t + 2]];
    return glm::cross(b - a, c - a);
}

// Edges used by one triangle only, with vertices welded by position.
int OpenEdges(const Mesh& m) {
    // Keys are positions, not indices, so that separate vertices at the same place count as
    // joined. The comparison is exact: even a tiny offset between two vertices shows as a gap.
    std::map<std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>, int> edges;
    auto key = [&](std::uint32_t i) {
        const glm::vec3& p = m.positions[i];
        return std::make_tuple(p.x, p.y, p.z);
    };
    for (std::size_t t = 0; t < m.indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            auto a = key(m.indices[t + e]), b = key(m.indices[t + (e + 1) % 3]);
            // The smaller end goes first, so two neighbours that walk the same edge in opposite
            // directions raise one count.
            ++edges[a < b ? std::make_pair(a, b) : std::make_pair(b, a)];
        }
    int open = 0;
    for (const auto& [edge, count] : edges) open += count == 1;
    return open;
}

TEST(TrackMesh, CentreLinePassesThroughEveryPoint) {
    const TrackShape shape = HillyLoop();
    const auto rings = engine::SampleTrack(shape);
    for (std::size_t i = 0; i < shape.points.size(); ++i) {
        // Without this flag a point that no ring starts from would pass unnoticed, since the check
        // inside the loop would not run.
        bool found = false;
        for (const TrackRing& r : rings)
            if (r.segment == static_cast<int>(i) && r.t == 0.0f) {
                EXPECT_EQ(r.centre, shape.points[i].position) << "point " << i;
                found = true;
            }
        EXPECT_TRUE(found) << "point " << i;
    }
}

TEST(TrackMesh, LoopIsClosedWithoutGaps) {
    const TrackShape shape = HillyLoop();
    const auto rings = engine::SampleTrack(shape);
    EXPECT_EQ(rings.back().centre, rings.front().centre);
    for (std::size_t i = 1; i < rings.size(); ++i) {
        const float step = glm::length(rings[i].centre - rings[i - 1].centre);
        // The lower limit catches doubled rings and the upper one allows a fifth over the wanted
        // spacing. For unit vectors, a dot product of 0.9 allows a turn of about 26 degrees
        // between rings.
        EXPECT_GT(step, 0.1f) << "ring " << i;
        EXPECT_LE(step, shape.maxSampleSpacing * 1.2f) << "ring " << i;
        EXPECT_GT(glm::dot(rings[i].forward, rings[i - 1].forward), 0.9f) << "ring " << i;
    }
    // A closed strip has only its two long sides open.
    const Mesh road = engine::BuildRoadMesh(shape, rings);
    // The last ring repeats the first, so n rings make n - 1 strips with one open edge on each
    // side. A crack across the road would add to the count.
    EXPECT_EQ(OpenEdges(road), 2 * static_cast<int>(rings.size() - 1));
}

TEST(TrackMesh, WidthAndBankAreHonouredAtThePoints) {
    TrackShape shape = HillyLoop();
    shape.points[4].bank = 15.0f;
    shape.points[7].bank = -10.0f;
    shape.points[2].width = 20.0f;
    const auto rings = engine::SampleTrack(shape);
    for (const TrackRing& r : rings) {
        // Only a ring at the start of a segment has a point's own width and bank. The second
        // condition keeps the index inside points.
        if (r.t != 0.0f || r.segment >= static_cast<int>(shape.points.size())) continue;
        const engine::TrackPoint& p = shape.points[static_cast<std::size_t>(r.segment)];
        const glm::vec3 left = r.Edge(-1.0f), right = r.Edge(1.0f);
        EXPECT_NEAR(glm::length(right - left), p.width, 1e-3f) << "point " << r.segment;
        // Positive bank: the right-hand side lies lower (the bank turns about the sloping centre line).
        const float level = std::sqrt(1.0f - r.forward.y * r.forward.y);
        // Point 4 is 13 wide with a bank of 15 degrees, so on level ground its right edge would
        // lie about 3.36 lower. On a slope the drop shrinks by the horizontal share of the forward
        // direction.
        EXPECT_NEAR(left.y - right.y, p.width * std::sin(glm::radians(p.bank)) * level, 1e-3f) << "point " << r.segment;
        EXPECT_NEAR(glm::dot(r.right, r.forward), 0.0f, 1e-4f);
    }
}

TEST(TrackMesh, SurfacesFaceUpWithSmoothNormals) {
    const TrackShape shape = HillyLoop();
    const auto rings = engine::SampleTrack(shape);
    engine::TerrainShape ground;
    for (const Mesh& m : {engine::BuildRoadMesh(shape, rings), engine::BuildShoulderMesh(shape, rings),
                          engine::BuildTerrainMesh(ground, shape, rings)}) {
        // The meshes share the same assertions, so the trace puts the mesh name into each failure.
        SCOPED_TRACE(m.name);
        ASSERT_EQ(m.normals.size(), m.positions.size());
        ASSERT_EQ(m.uvs.size(), m.positions.size());
        for (const glm::vec3& n : m.normals) {
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
            // For a unit normal this means less than 60 degrees from straight up.
            EXPECT_GT(n.y, 0.5f);
        }
        // Winding is checked apart from the stored normals, as a triangle can be wound downwards
        // while its normals still point up.
        for (std::size_t t = 0; t < m.indices.size(); t += 3)
            EXPECT_GT(FaceNormal(m, t).y, 0.0f) << "triangle " << t / 3;
    }
}

TEST(TrackMesh, BarrierFacesPointAwayFromTheWall) {
    const TrackShape shape = HillyLoop();
    const auto rings = engine::SampleTrack(shape);
    const Mesh walls = engine::BuildBarrierMesh(shape, rings);
    // An empty mesh would pass the loop below without a single check.
    ASSERT_FALSE(walls.indices.empty());
    // The normal of every face agrees with the winding, and the inner faces look at the road.
    for (std::size_t t = 0; t < walls.indices.size(); t += 3) {
        const glm::vec3 face = FaceNormal(walls, t);
        const glm::vec3 vertexNormal = walls.normals[walls.indices[t]];
        EXPECT_GT(glm::dot(face, vertexNormal), 0.0f) << "triangle " << t / 3;
    }
    TrackShape soft = shape;
    // A height of zero means no barrier at all, not a flat strip of triangles.
    soft.barrierHeight = 0.0f;
    EXPECT_TRUE(engine::BuildBarrierMesh(soft, rings).indices.empty());
}

TEST(TrackMesh, GroundStaysUnderTheTrack) {
    const TrackShape shape = HillyLoop();
    const auto rings = engine::SampleTrack(shape);
    engine::TerrainShape ground;
    const Mesh terrain = engine::BuildTerrainMesh(ground, shape, rings);
    // One grid cell is added to half the road width because a vertex just outside the road can
    // still belong to a ground triangle that reaches under it.
    const float cell = ground.size / static_cast<float>(ground.resolution);
    for (const glm::vec3& v : terrain.positions)
        for (const TrackRing& r : rings)
            if (glm::length(glm::vec2(v.x - r.centre.x, v.z - r.centre.z)) < r.width * 0.5f + cell) {
                // Bank lowers one edge of the road, so the lower of the two sets the limit.
                EXPECT_LT(v.y, std::min(r.Edge(-1).y, r.Edge(1).y));
            }
}

// A river bed across the ground: within half its width the ground lies on the bed, under the road that
// bridges it; beyond its banks the ground is what it was.
TEST(TrackMesh, ARiverChannelCutsTheGroundDownToItsBed) {
    const TrackShape shape = HillyLoop();
    const auto rings = engine::SampleTrack(shape);
    engine::TerrainShape plain;
    engine::TerrainShape cut = plain;
    // The channel runs along x = 120, is 24 wide and has its bed at -6. It crosses the loop at
    // point 0, which lies at x = 120, z = 0.
    cut.channels.push_back({{120.0f, -250.0f}, {120.0f, 250.0f}, 24.0f, -6.0f});
    const Mesh before = engine::BuildTerrainMesh(plain, shape, rings);
    const Mesh after = engine::BuildTerrainMesh(cut, shape, rings);
    // Equal counts are needed because the loop compares vertex i of one ground with vertex i of
    // the other.
    ASSERT_EQ(before.positions.size(), after.positions.size());
    int inBed = 0;
    for (std::size_t i = 0; i < after.positions.size(); ++i) {
        const glm::vec3& v = after.positions[i];
        const float off = std::abs(v.x - 120.0f);
        // Half the width is 12. Vertices from 12 to 24 away lie on the banks and are not checked;
        // beyond that the height must be exactly as before.
        if (off < 12.0f) {
            EXPECT_LE(v.y, -6.0f + 1e-4f);
            ++inBed;
        } else if (off > 24.0f) {
            EXPECT_EQ(v.y, before.positions[i].y);
        }
    }
    EXPECT_GT(inBed, 0);
}

TEST(TrackMesh, SlabEnclosesItsSurface) {
    const TrackShape shape = HillyLoop();
    const Mesh road = engine::BuildRoadMesh(shape, engine::SampleTrack(shape));
    const Mesh slab = engine::BuildSlab(road, 0.3f, 0.5f);
    EXPECT_EQ(OpenEdges(slab), 0);
    // The surface appears twice, as top and bottom, and each open edge of the road gets a side
    // wall of two triangles.
    EXPECT_EQ(slab.triangleCount(), road.triangleCount() * 2 + 2 * OpenEdges(road));
}

TEST(TrackMesh, BadDataNamesTheField) {
    // The message is only a fragment that Problem must contain, so some cases name just the field.
    struct Case {
        void (*spoil)(TrackShape&);
        const char* message;
    };
    const Case cases[] = {
        {[](TrackShape& s) { s.points.resize(3); }, "points: a closed track needs at least 4 points, found 3"},
        {[](TrackShape& s) { s.points[2].width = 0.0f; }, "points[2].width: must be above 0, found 0"},
        {[](TrackShape& s) { s.points[5].bank = std::numeric_limits<float>::quiet_NaN(); }, "points[5].bank"},
        {[](TrackShape& s) { s.points[1].position.y = std::numeric_limits<float>::infinity(); },
         "points[1].position: not a number"},
        {[](TrackShape& s) { s.points[3].position = s.points[2].position; },
         "points[3].position: the same as the point before"},
        {[](TrackShape& s) { s.shoulderWidth = -1.0f; }, "shoulderWidth"},
        {[](TrackShape& s) { s.samplesPerSegment = 0; }, "samplesPerSegment: must be 1..256, found 0"},
    };
    // The unspoiled loop must be valid, or a case could report a fault that it did not cause.
    EXPECT_FALSE(HillyLoop().Problem().has_value());
    for (const Case& c : cases) {
        // Each case starts from a fresh loop so that the faults do not add up.
        TrackShape shape = HillyLoop();
        c.spoil(shape);
        const auto problem = shape.Problem();
        ASSERT_TRUE(problem.has_value()) << c.message;
        EXPECT_NE(problem->find(c.message), std::string::npos) << *problem;
    }
}

}  // namespace
}  // namespace tricircuit::testing
