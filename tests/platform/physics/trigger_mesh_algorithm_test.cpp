#include "platform/physics/trigger_mesh_algorithm.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry/mesh_builder.hpp"
#include "platform/physics/bullet_test_mesh.hpp"
#include "platform/physics/closest_on_triangle.hpp"
#include "platform/physics/grid_mesh_shape.hpp"
#include "platform/physics/sphere_pair.hpp"

namespace engine {
namespace {

// A surface volume as the track builds them: a slab 0.3 m above and 0.5 m below a bumpy ground of
// 2 m quads, closed by walls along its open edges.
struct Volume : BulletTestMesh {
    std::unique_ptr<GridMeshShape> shape;

    Volume() {
        Mesh ground;
        const int columns = 20, rows = 12;
        for (int z = 0; z <= rows; ++z)
            for (int x = 0; x <= columns; ++x) {
                const float fx = static_cast<float>(x), fz = static_cast<float>(z);
                ground.positions.push_back({2.0f * fx, 0.4f * std::sin(0.5f * fx) * std::cos(0.4f * fz), 2.0f * fz});
            }
        const auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (columns + 1) + x); };
        for (int z = 0; z < rows; ++z)
            for (int x = 0; x < columns; ++x)
                ground.indices.insert(ground.indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z),
                                                             at(x, z + 1), at(x + 1, z + 1)});
        const Mesh slab = BuildSlab(ground, 0.3f, 0.5f);
        for (const auto& p : slab.positions) positions.insert(positions.end(), {p.x, p.y, p.z});
        indices = slab.indices;
        Finish();
        shape = std::make_unique<GridMeshShape>(&vertices);
    }
};

// The answer the test gave before it stopped at a triangle inside the sphere: the nearest triangle of
// all the mesh reports around the centre, the first of them on a tie.
struct Nearest : btTriangleCallback {
    btVector3 centre;
    btScalar reach2 = 0.0f;
    bool found = false;
    btScalar best = 0.0f;
    btVector3 point{0, 0, 0};
    void processTriangle(btVector3* t, int, int) override {
        const btVector3 q = ClosestOnTriangle(centre, t[0], t[1], t[2]);
        const btScalar d2 = (centre - q).length2();
        if (!(d2 <= reach2) || (found && d2 >= best)) return;
        found = true;
        best = d2;
        point = q;
    }
};

template <class T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Whether a sphere touches a trigger volume never depends on which triangle inside it answered first:
// with a triangle inside the sphere the point lies no deeper than zero (a touch however the sphere
// moves), and otherwise it is the nearest triangle's, to the bit, as the full search finds it. The
// sphere rolls over the top, sinks through it, sits inside, leaves through the side wall and passes
// under, and the triangle that answered one step is asked first the next.
TEST(TriggerMeshAlgorithmTest, AnswersAsTheFullSearchOfTheNearestTriangle) {
    Volume volume;
    ASSERT_TRUE(volume.shape->gridded());
    const float r = 0.5f;
    struct Case {
        const char* name;
        btVector3 from, to;  // the centre's path, mesh space
    };
    const Case cases[] = {
        {"rolling over the top", {1.1f, 0.55f, 3.3f}, {33.7f, 0.6f, 19.1f}},
        {"sinking in from above", {9.3f, 1.6f, 7.7f}, {9.3f, -0.2f, 7.7f}},
        {"skimming just above the top", {4.0f, 0.3f + r + 0.004f, 4.5f}, {24.0f, 0.3f + r + 0.004f, 4.5f}},
        {"just beyond reach above", {5.0f, 0.3f + r + 0.03f, 13.0f}, {25.0f, 0.3f + r + 0.03f, 9.0f}},
        {"out through the side wall", {30.0f, 0.2f, 12.0f}, {30.0f, 0.2f, 25.7f}},
        {"out past the corner", {37.0f, 0.1f, 21.0f}, {41.5f, 0.1f, 25.5f}},
        {"under the bottom", {12.0f, -1.3f, 2.0f}, {12.0f, -0.7f, 20.0f}},
        {"beside the start wall", {-0.49f, 0.0f, 5.0f}, {-0.52f, 0.0f, 15.0f}},
    };
    const btTransform poses[] = {
        btTransform::getIdentity(),
        btTransform(btQuaternion(btVector3(0.1f, 1.0f, 0.2f).normalized(), 0.6f), btVector3(100.0f, -3.0f, 40.0f))};
    int inside = 0, nearer = 0, none = 0;
    for (const btTransform& pose : poses)
        for (const bool sphereFirst : {true, false})
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (sphereFirst ? ", sphere first" : ", mesh first") +
                             (&pose == &poses[0] ? "" : ", mesh moved and turned"));
                SpherePair<TriggerMeshAlgorithm> pair(
                    volume.shape.get(), pose, true, sphereFirst,
                    btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
                const int steps = 60;
                for (int i = 0; i <= steps; ++i) {
                    SCOPED_TRACE("step " + std::to_string(i));
                    const btVector3 local = c.from.lerp(c.to, static_cast<float>(i) / steps);
                    const btPersistentManifold* manifold = pair.Collide(pose * local);
                    ASSERT_TRUE(manifold && dynamic_cast<TriggerMeshAlgorithm*>(pair.algorithm));
                    ASSERT_LE(manifold->getNumContacts(), 1);
                    const btManifoldPoint* point = manifold->getNumContacts() ? &manifold->getContactPoint(0) : nullptr;
                    const btScalar reach = r + manifold->getContactBreakingThreshold();
                    Nearest full;
                    full.centre = pose.invXform(pose * local);
                    full.reach2 = reach * reach;
                    volume.shape->processAllTriangles(&full, full.centre - btVector3(reach, reach, reach),
                                                      full.centre + btVector3(reach, reach, reach));
                    if (!full.found) {
                        EXPECT_EQ(point, nullptr);
                        ++none;
                        continue;
                    }
                    ASSERT_NE(point, nullptr);
                    const btScalar distance = btSqrt(full.best);
                    if (distance <= r) {
                        EXPECT_LE(point->getDistance(), 0.0f);
                        ++inside;
                        continue;
                    }
                    ++nearer;
                    EXPECT_TRUE(Same(point->getDistance(), distance - r));
                    const btVector3 onMesh = pose * full.point;
                    const btVector3 towardsSphere =
                        pose.getBasis() * ((full.centre - full.point) / distance).normalized();
                    EXPECT_TRUE(Same(point->m_positionWorldOnB,
                                     sphereFirst ? onMesh : onMesh + towardsSphere * (distance - r)));
                    EXPECT_TRUE(Same(point->m_normalWorldOnB, sphereFirst ? towardsSphere : -towardsSphere));
                }
            }
    // Every kind of answer came up, and many times.
    EXPECT_GT(inside, 200);
    EXPECT_GT(nearer, 50);
    EXPECT_GT(none, 100);
}

}  // namespace
}  // namespace engine
