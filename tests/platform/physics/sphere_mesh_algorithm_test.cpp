/*
 * Moves a sphere along short paths over a small mesh, once through Bullet's stock sphere-mesh
 * algorithm and once through SphereMeshAlgorithm, and demands equal manifolds after each pass. One
 * TrackPiece supplies the shape and edge data both pairs read, while each pair keeps its own
 * dispatcher, algorithm and manifold. That manifold lives from step to step, so the steps run in
 * order and a difference in how old points are kept shows up too. A running contact count proves
 * at the end that there was something to compare.
 */
#include "platform/physics/sphere_mesh_algorithm.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include "platform/physics/bullet_test_mesh.hpp"
#include "platform/physics/grid_mesh_shape.hpp"
#include "platform/physics/physics_world_state.hpp"
#include "platform/physics/sphere_pair.hpp"

namespace engine {
namespace {

// Ground of 2 m quads with a ridge along z = 10 (a fold through shared edges and vertices) and a wall
// across x = 20 meeting the ground in a corner.
struct TrackPiece : BulletTestMesh {
    std::unique_ptr<GridMeshShape> shape;
    btTriangleInfoMap edges;

    // The order matters: the shape is built on `vertices` only after Finish(), and the edge info
    // is worked out from the finished shape's triangles.
    TrackPiece() {
        const int columns = 20, rows = 10;
        for (int z = 0; z <= rows; ++z)
            for (int x = 0; x <= columns; ++x)
                positions.insert(positions.end(),
                                 {2.0f * static_cast<float>(x), z == 5 ? 0.6f : 0.0f, 2.0f * static_cast<float>(z)});
        const auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (columns + 1) + x); };
        // Each quad splits along the diagonal from (x, z + 1) to (x + 1, z), with both halves
        // wound to face up: (0, 0, 2) cross (2, 0, 0) is (0, 4, 0).
        for (int z = 0; z < rows; ++z)
            for (int x = 0; x < columns; ++x)
                indices.insert(indices.end(),
                               {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        // Read before the wall's corners go in, so it is 21 * 11 = 231, the index of the first of
        // them. The wall's winding faces +x, away from the spheres, which come from x below 20.
        const auto first = static_cast<std::uint32_t>(positions.size() / 3);
        positions.insert(positions.end(), {20, 0, 0, 20, 3, 0, 20, 0, 20, 20, 3, 20});
        indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
        Finish();
        shape = std::make_unique<GridMeshShape>(&vertices);
        btGenerateInternalEdgeInfo(shape.get(), &edges);
    }
};

using Pair = SpherePair<SphereMeshAlgorithm>;
// Bullet calls the contact-added callback only if one of the two objects carries the custom
// material flag; the sphere does not, so the mesh must.
constexpr int kSolid = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;

template <class T>
bool Same(const T& a, const T& b) {
    // Comparing bytes is stricter than ==: 0 and -0 differ, and a btVector3's unused fourth number
    // has to match as well.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

std::string Describe(const btManifoldPoint& p) {
    return "normal " + std::to_string(p.m_normalWorldOnB.x()) + "," + std::to_string(p.m_normalWorldOnB.y()) + "," +
           std::to_string(p.m_normalWorldOnB.z()) + " distance " + std::to_string(p.m_distance1) + " triangle " +
           std::to_string(p.m_index0) + "/" + std::to_string(p.m_index1);
}

void ExpectSameManifolds(const btPersistentManifold* bullet, const btPersistentManifold* ours, int& contacts) {
    // An ASSERT leaves this helper only, not the test, so the caller looks for failures itself.
    // Null means the pair did not have exactly one manifold.
    ASSERT_TRUE(bullet && ours);
    ASSERT_EQ(ours->getNumContacts(), bullet->getNumContacts());
    contacts += bullet->getNumContacts();
    for (int k = 0; k < bullet->getNumContacts(); ++k) {
        const btManifoldPoint& a = bullet->getContactPoint(k);
        const btManifoldPoint& b = ours->getContactPoint(k);
        SCOPED_TRACE("point " + std::to_string(k) + ": Bullet's " + Describe(a) + ", ours " + Describe(b));
        EXPECT_TRUE(Same(a.m_normalWorldOnB, b.m_normalWorldOnB));
        EXPECT_TRUE(Same(a.m_distance1, b.m_distance1));
        EXPECT_TRUE(Same(a.m_positionWorldOnA, b.m_positionWorldOnA));
        EXPECT_TRUE(Same(a.m_positionWorldOnB, b.m_positionWorldOnB));
        EXPECT_TRUE(Same(a.m_localPointA, b.m_localPointA));
        EXPECT_TRUE(Same(a.m_localPointB, b.m_localPointB));
        EXPECT_EQ(a.m_partId0, b.m_partId0);
        EXPECT_EQ(a.m_partId1, b.m_partId1);
        EXPECT_EQ(a.m_index0, b.m_index0);
        EXPECT_EQ(a.m_index1, b.m_index1);
        // Bullet raises the lifetime each time it refreshes a kept point, so equal values show
        // that both sides kept the same points from earlier steps.
        EXPECT_EQ(a.m_lifeTime, b.m_lifeTime);
        EXPECT_TRUE(Same(a.m_combinedFriction, b.m_combinedFriction));
    }
}

// Our sphere-mesh test makes the contacts Bullet's own algorithm makes, bit for bit, point by point,
// as the sphere rests on and moves over faces, edges, vertices, a fold, a wall and its corner.
TEST(SphereMeshAlgorithmTest, MakesBulletsContactsToTheBit) {
    InstallContactCallbacks();
    TrackPiece piece;
    piece.shape->setTriangleInfoMap(&piece.edges);
    const float r = 0.5f;
    struct Case {
        const char* name;
        btVector3 from, to;  // the centre's path, mesh space
    };
    // Equal ends hold the sphere still for all steps, which tests kept contacts. Over the fold the
    // centre passes z = 10 at height 0.7, only 0.1 above the ridge, so the sphere is pressed well
    // into it.
    const Case cases[] = {
        {"resting on a face", {3.3f, r - 0.01f, 3.1f}, {3.3f, r - 0.01f, 3.1f}},
        {"sliding over faces and diagonals", {1.2f, r - 0.02f, 1.5f}, {9.7f, r - 0.005f, 2.9f}},
        {"on an edge between two triangles", {4.0f, r - 0.01f, 3.0f}, {4.0f, r - 0.01f, 3.0f}},
        {"on a vertex shared by six", {6.0f, r - 0.01f, 6.0f}, {6.0f, r - 0.015f, 6.0f}},
        {"over the fold", {5.0f, r + 0.2f, 8.5f}, {5.0f, r + 0.2f, 11.5f}},
        {"deep in the ground", {7.1f, 0.1f, 4.3f}, {7.4f, -0.05f, 4.6f}},
        {"centre below the surface", {7.1f, -0.2f, 4.3f}, {7.1f, -0.2f, 4.3f}},
        {"just inside the contact threshold", {3.0f, r + 0.019f, 5.0f}, {3.0f, r + 0.019f, 5.0f}},
        {"just outside the contact threshold", {3.0f, r + 0.021f, 5.0f}, {3.0f, r + 0.021f, 5.0f}},
        {"rising out of reach", {3.0f, r - 0.01f, 1.0f}, {3.0f, r + 0.1f, 1.0f}},
        {"into the wall", {19.6f, 1.5f, 4.0f}, {19.6f, 1.5f, 9.0f}},
        {"into the corner", {19.55f, r - 0.02f, 3.0f}, {19.6f, r - 0.01f, 3.4f}},
        {"past the mesh's end", {-0.4f, r - 0.01f, 5.0f}, {-1.0f, r - 0.01f, 5.0f}},
    };
    const btTransform poses[] = {
        btTransform::getIdentity(),
        btTransform(btQuaternion(btVector3(0.1f, 1.0f, 0.2f).normalized(), 0.6f), btVector3(100.0f, -3.0f, 40.0f))};
    int contacts = 0;
    for (const btTransform& pose : poses)
        for (const bool sphereFirst : {true, false})
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (sphereFirst ? ", sphere first" : ", mesh first") +
                             (&pose == &poses[0] ? "" : ", mesh moved and turned"));
                Pair bullet(piece.shape.get(), pose, false, sphereFirst, kSolid);
                Pair ours(piece.shape.get(), pose, true, sphereFirst, kSolid);
                const int steps = 12;
                for (int i = 0; i <= steps; ++i) {
                    const btVector3 at = pose * c.from.lerp(c.to, static_cast<float>(i) / steps);
                    const btPersistentManifold* a = bullet.Collide(at);
                    const btPersistentManifold* b = ours.Collide(at);
                    SCOPED_TRACE("step " + std::to_string(i));
                    ExpectSameManifolds(a, b, contacts);
                    // Stops the whole test at the first difference; a null manifold would
                    // otherwise be read on the next line.
                    if (testing::Test::HasFailure()) return;
                    EXPECT_EQ(a->getBody0() == &bullet.sphere, b->getBody0() == &ours.sphere);
                    // Collide picks the algorithm on its first call, so this can only be checked
                    // after it. Without the check both pairs could run the same code and agree for
                    // nothing.
                    ASSERT_NE(dynamic_cast<SphereMeshAlgorithm*>(ours.algorithm), nullptr);
                    ASSERT_EQ(dynamic_cast<SphereMeshAlgorithm*>(bullet.algorithm), nullptr);
                }
            }
    // The cases above made contacts, not only misses.
    EXPECT_GT(contacts, 300);
}

}  // namespace
}  // namespace engine
