#include "platform/physics/grid_mesh_shape.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/bullet_test_mesh.hpp"

namespace engine {
namespace {

// A bumpy ground of 60 x 40 quads 3 m wide, a wall standing across it and a few large slanted
// triangles over it: small triangles, tall ones and ones spanning many cells.
struct TestMesh : BulletTestMesh {
    TestMesh() {
        const int columns = 60, rows = 40;
        for (int z = 0; z <= rows; ++z)
            for (int x = 0; x <= columns; ++x) {
                positions.insert(positions.end(),
                                 {3.0f * static_cast<float>(x),
                                  std::sin(0.4f * static_cast<float>(x)) * std::cos(0.3f * static_cast<float>(z)),
                                  3.0f * static_cast<float>(z)});
            }
        const auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (columns + 1) + x); };
        for (int z = 0; z < rows; ++z)
            for (int x = 0; x < columns; ++x)
                indices.insert(indices.end(),
                               {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        const auto add = [&](std::initializer_list<float> corners) {
            const auto first = static_cast<std::uint32_t>(positions.size() / 3);
            positions.insert(positions.end(), corners);
            indices.insert(indices.end(), {first, first + 1, first + 2});
        };
        add({30, -2, 60, 30, 6, 60, 90, -2, 62});  // a wall
        add({90, 6, 60, 30, 6, 60, 90, -2, 62});
        add({0, 3, 0, 180, 5, 10, 20, 2, 120});  // large slanted ones
        add({10, 4, 100, 170, 1, 20, 160, 3, 115});
        Finish();
    }
};

struct Reported {
    int part, triangle;
    float corners[9];
    bool operator==(const Reported& o) const {
        if (part != o.part || triangle != o.triangle) return false;
        for (int i = 0; i < 9; ++i)
            if (corners[i] != o.corners[i]) return false;
        return true;
    }
};

struct Recorder : btTriangleCallback {
    std::vector<Reported> seen;
    void processTriangle(btVector3* t, int part, int triangle) override {
        seen.push_back({part,
                        triangle,
                        {t[0].x(), t[0].y(), t[0].z(), t[1].x(), t[1].y(), t[1].z(), t[2].x(), t[2].y(), t[2].z()}});
    }
};

// The grid must report what Bullet's tree walk reports, triangle for triangle and in the same order:
// contacts and ray hits depend on both.
TEST(GridMeshShapeTest, ReportsTheTreeWalksTrianglesInItsOrderForBoxesAndRays) {
    TestMesh mesh;
    GridMeshShape grid(&mesh.vertices);
    btBvhTriangleMeshShape tree(&mesh.vertices, true);
    ASSERT_TRUE(grid.gridded());
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-10.0f, 190.0f), y(-4.0f, 8.0f), z(-10.0f, 130.0f), size(0.0f, 3.0f),
        wide(0.0f, 40.0f), unit(-1.0f, 1.0f);
    int boxesWithTriangles = 0, raysWithTriangles = 0;
    for (int i = 0; i < 3000; ++i) {
        const btVector3 centre(x(random), y(random), z(random));
        const float reach = i % 10 == 0 ? wide(random) : size(random);
        const btVector3 half(reach, reach * 0.5f, reach);
        Recorder fromGrid, fromTree;
        grid.processAllTriangles(&fromGrid, centre - half, centre + half);
        tree.processAllTriangles(&fromTree, centre - half, centre + half);
        ASSERT_EQ(fromGrid.seen, fromTree.seen) << "box " << i;
        boxesWithTriangles += fromGrid.seen.empty() ? 0 : 1;

        // Straight down (the ground rays), slanted, and now and then long and nearly flat.
        btVector3 direction(0.0f, -1.0f, 0.0f);
        if (i % 3 == 1) direction = btVector3(unit(random) * 0.3f, -1.0f, unit(random) * 0.3f);
        if (i % 3 == 2) direction = btVector3(unit(random), unit(random) * 0.2f, unit(random));
        const float length = i % 3 == 2 ? wide(random) : 1.0f + size(random) * 2.0f;
        const btVector3 to = centre + direction.normalized() * length;
        Recorder rayGrid, rayTree;
        grid.Raycast(&rayGrid, centre, to);
        tree.performRaycast(&rayTree, centre, to);
        ASSERT_EQ(rayGrid.seen, rayTree.seen) << "ray " << i;
        raysWithTriangles += rayGrid.seen.empty() ? 0 : 1;
    }
    // The cases above met triangles, not only empty space.
    EXPECT_GT(boxesWithTriangles, 1000);
    EXPECT_GT(raysWithTriangles, 1000);
}

// A kart's sphere wandering over the mesh, now on it, now in the air above it and beside the wall, keeps
// an empty box from query to query: it still gets the tree walk's triangles every time, and the boxes
// it is given are used (queries answered without a search lie inside one).
TEST(GridMeshShapeTest, AQueryInsideTheEmptyBoxOfAnEarlierOneStillReportsTheTreeWalksTriangles) {
    TestMesh mesh;
    GridMeshShape grid(&mesh.vertices);
    btBvhTriangleMeshShape tree(&mesh.vertices, true);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> step(-0.4f, 0.4f);
    const btVector3 half(0.8f, 0.8f, 0.8f);
    GridMeshShape::EmptyBox empty;
    btVector3 centre(20.0f, 0.0f, 20.0f);
    int answeredByABox = 0, withTriangles = 0;
    for (int i = 0; i < 4000; ++i) {
        // Down through the slanted triangles to the ground and up into the air again, every 600 queries.
        centre += btVector3(step(random), 0.0f, step(random));
        centre.setX(std::clamp(centre.x(), 0.0f, 180.0f));
        centre.setZ(std::clamp(centre.z(), 0.0f, 120.0f));
        centre.setY(4.0f + 6.0f * std::sin(static_cast<float>(i) * 0.0105f));
        const btVector3 low = centre - half, high = centre + half;
        const bool insideABox = empty.shape != 0 && low.x() >= empty.low.x() && low.y() >= empty.low.y() &&
                                low.z() >= empty.low.z() && high.x() <= empty.high.x() && high.y() <= empty.high.y() &&
                                high.z() <= empty.high.z();
        Recorder fromGrid, fromTree;
        grid.ProcessTrianglesUntil(&fromGrid, nullptr, low, high, &empty);
        tree.processAllTriangles(&fromTree, low, high);
        ASSERT_EQ(fromGrid.seen, fromTree.seen) << "query " << i;
        answeredByABox += insideABox ? 1 : 0;
        withTriangles += fromTree.seen.empty() ? 0 : 1;
    }
    EXPECT_GT(answeredByABox, 500);
    EXPECT_GT(withTriangles, 1000);
}

// The nearest hit of a ray, through the grid, is the one Bullet's triangle ray test finds through the
// tree: the same fraction, normal and triangle, to the bit, also when a nearer hit is known already.
TEST(GridMeshShapeTest, NearestRayHitIsBulletsTreeRayTestsHit) {
    TestMesh mesh;
    GridMeshShape grid(&mesh.vertices);
    btBvhTriangleMeshShape tree(&mesh.vertices, true);
    struct Bullets : btTriangleRaycastCallback {
        using btTriangleRaycastCallback::btTriangleRaycastCallback;
        btScalar reportHit(const btVector3& n, btScalar f, int part, int triangle) override {
            hit = {f, n, part, triangle};
            return f;
        }
        GridMeshShape::RayHit hit;
    };
    std::mt19937 random(5);
    std::uniform_real_distribution<float> x(-10.0f, 190.0f), y(-4.0f, 8.0f), z(-10.0f, 130.0f), unit(-1.0f, 1.0f),
        fraction(0.0f, 1.0f);
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        const btVector3 from(x(random), y(random), z(random));
        btVector3 direction(0.0f, -1.0f, 0.0f);
        if (i % 3 == 1) direction = btVector3(unit(random) * 0.3f, -1.0f, unit(random) * 0.3f);
        if (i % 3 == 2) direction = btVector3(unit(random), unit(random) * 0.5f, unit(random));
        const btVector3 to = from + direction.normalized() * (i % 3 == 2 ? 40.0f : 6.0f);
        const unsigned flags = i % 7 == 0 ? btTriangleRaycastCallback::kF_FilterBackfaces : 0u;
        // Now and then a hit nearer than the mesh's is known: only the part of the ray before it is looked at.
        const btScalar nearest = i % 4 == 0 ? fraction(random) : 1.0f;
        const btVector3 reach = nearest < 1.0f ? from.lerp(to, nearest) : to;
        Bullets bullet(from, to, flags);
        bullet.m_hitFraction = nearest;
        tree.performRaycast(&bullet, from, reach);
        GridMeshShape::RayHit ours;
        ours.fraction = nearest;
        const bool found = grid.NearestRayHit(from, to, reach, flags, ours);
        ASSERT_EQ(found, bullet.hit.triangle >= 0) << "ray " << i;
        if (!found) continue;
        ++hits;
        EXPECT_EQ(ours.triangle, bullet.hit.triangle) << "ray " << i;
        EXPECT_EQ(ours.part, bullet.hit.part);
        EXPECT_EQ(std::memcmp(&ours.fraction, &bullet.hit.fraction, sizeof ours.fraction), 0) << "ray " << i;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(ours.normal[k], bullet.hit.normal[k]) << "ray " << i;
    }
    EXPECT_GT(hits, 1000);
}

// A mesh the grid cannot read (16-bit indices) still answers, through the tree.
TEST(GridMeshShapeTest, AMeshWithShortIndicesFallsBackToTheTree) {
    std::vector<float> positions = {0, 0, 0, 0, 0, 4, 4, 0, 0};
    std::vector<std::uint16_t> indices = {0, 1, 2};
    btIndexedMesh part;
    part.m_numTriangles = 1;
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    part.m_triangleIndexStride = 3 * sizeof(std::uint16_t);
    part.m_numVertices = 3;
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(positions.data());
    part.m_vertexStride = 3 * sizeof(float);
    part.m_indexType = PHY_SHORT;
    btTriangleIndexVertexArray vertices;
    vertices.addIndexedMesh(part, PHY_SHORT);
    GridMeshShape grid(&vertices);
    EXPECT_FALSE(grid.gridded());
    Recorder seen;
    grid.Raycast(&seen, btVector3(1, 2, 1), btVector3(1, -2, 1));
    ASSERT_EQ(seen.seen.size(), 1u);
    EXPECT_EQ(seen.seen[0].triangle, 0);
}

}  // namespace
}  // namespace engine
