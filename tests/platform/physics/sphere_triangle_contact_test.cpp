/*
 * Puts a sphere at many places round a set of triangles and asks both Bullet's
 * SphereTriangleDetector and SphereTriangleContact for the contact. Bullet takes two world poses
 * and hands its answer to Recorded in world space; the function under test takes the centre in the
 * triangle's space, so its answer is carried into the world before the two are compared. A
 * disagreement on touching ends the test, and only hits have their point, normal and depth
 * compared.
 */
#include "platform/physics/sphere_triangle_contact.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <BulletCollision/CollisionDispatch/SphereTriangleDetector.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

namespace engine {
namespace {

// What Bullet's own test hands on.
struct Recorded : btDiscreteCollisionDetectorInterface::Result {
    // Stays false when the detector reports nothing, so each place needs a fresh Recorded.
    bool hit = false;
    btVector3 normal{0, 0, 0}, point{0, 0, 0};
    btScalar depth = 0;
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3& n, const btVector3& p, btScalar d) override {
        hit = true;
        normal = n;
        point = p;
        depth = d;
    }
};

template <class T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Our sphere-triangle test gives Bullet's answer to the bit: contact or none, point, normal and depth,
// for centres over the face, off each edge and vertex, on the plane, behind the triangle, at the edge of
// reach, and for triangles without area, with the mesh in place and moved and turned.
TEST(SphereTriangleContactTest, GivesBulletsContactToTheBit) {
    const btScalar radius = 0.75f, threshold = 0.02f;
    const btScalar reach = radius + threshold;
    struct Triangle {
        const char* name;
        btVector3 corners[3];
    };
    const Triangle triangles[] = {
        {"flat", {{0, 0, 0}, {0, 0, 2}, {2, 0, 0}}},
        {"slanted", {{0.3f, -0.2f, 0.1f}, {-1.1f, 0.9f, 2.4f}, {2.2f, 0.4f, -0.6f}}},
        {"long and thin", {{0, 0, 0}, {9, 0.02f, 0.1f}, {9, 0.0f, 0.0f}}},
        {"a wall", {{0, 0, 0}, {0, 3, 0}, {0, 0, 3}}},
        {"all corners in one place", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}},
        {"corners in a line", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}},
        {"tiny", {{0, 0, 0}, {1e-4f, 0, 0}, {0, 0, 1e-4f}}},
    };
    const btTransform poses[] = {
        btTransform::getIdentity(),
        btTransform(btQuaternion(btVector3(0.1f, 1.0f, 0.2f).normalized(), 0.6f), btVector3(100.0f, -3.0f, 40.0f))};
    btSphereShape sphere(radius);
    // A fixed seed, and one generator for the whole test: each triangle and pose draws its own
    // random places.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), share(0.0f, 1.0f);
    int hits = 0, misses = 0;
    for (const btTransform& pose : poses)
        for (const Triangle& t : triangles) {
            btTriangleShape shape(t.corners[0], t.corners[1], t.corners[2]);
            const btVector3* c = t.corners;
            btVector3 normal = (c[1] - c[0]).cross(c[2] - c[0]);
            // Triangles with next to no area take straight up instead. The tiny one lands here:
            // its cross product is 1e-8 long, and the square of that, 1e-16, is under 1e-12.
            if (normal.length2() > 1e-12f) normal.normalize();
            else normal = btVector3(0, 1, 0);
            // Places around the triangle (its space): over the face, off the edges and corners, each at
            // heights from behind the plane through it to just past reach.
            std::vector<btVector3> spots = {(c[0] + c[1] + c[2]) / 3.0f};
            for (int i = 0; i < 3; ++i) {
                const btVector3& a = c[i];
                const btVector3& b = c[(i + 1) % 3];
                spots.push_back(a);
                spots.push_back((a + b) * 0.5f);
                // Points out of the triangle: for the flat one's first edge (0, 0, 2) cross (0, 1,
                // 0) is (-2, 0, 0), while the third corner lies at x = 2. If both ends coincide it
                // is zero and can't be normalized, so the normal stands in.
                const btVector3 out = (b - a).cross(normal);
                spots.push_back((a + b) * 0.5f + (out.length2() > 0 ? out.normalized() : normal) * 0.5f);
                btVector3 away = a - spots[0];
                // The centroid may be the corner itself, where a plain normalize would divide by
                // zero.
                away.safeNormalize();
                spots.push_back(a + away * 0.6f);
            }
            for (int i = 0; i < 40; ++i) {
                // Scaling v by 1 - u keeps u + v at most 1, so the point lies in the triangle
                // before the random offset is added: u = 0.6 and a draw of 0.5 give v = 0.2.
                const float u = share(random), v = share(random) * (1.0f - u);
                spots.push_back(c[0] + (c[1] - c[0]) * u + (c[2] - c[0]) * v +
                                btVector3(unit(random), unit(random), unit(random)));
            }
            // Crowded where the answer can flip: at the plane, and at reach, 0.77, with 0.7699 and
            // 0.7701 on either side.
            const float heights[] = {-reach - 0.01f, -0.4f,  -1e-6f,        0.0f,  1e-6f,
                                     0.3f,           radius, reach - 1e-4f, reach, reach + 1e-4f};
            for (const btVector3& spot : spots)
                for (const float height : heights) {
                    const btVector3 local = spot + normal * height;
                    SCOPED_TRACE(std::string(t.name) + " at " + std::to_string(local.x()) + "," +
                                 std::to_string(local.y()) + "," + std::to_string(local.z()) +
                                 (&pose == &poses[0] ? "" : ", moved and turned"));
                    const btTransform spherePose(btQuaternion(0.1f, 0.7f, 0.2f), pose * local);
                    Recorded bullet;
                    SphereTriangleDetector detector(&sphere, &shape, threshold);
                    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
                    input.m_transformA = spherePose;
                    input.m_transformB = pose;
                    detector.getClosestPoints(input, bullet, nullptr, false);

                    SphereTriangleHit ours{};
                    // A vector times a matrix applies the transpose, here the inverse turn.
                    // `local` would not do: going through the pose rounds it, and the last bits
                    // would no longer be those Bullet starts from.
                    const btVector3 centre = (spherePose.getOrigin() - pose.getOrigin()) * pose.getBasis();
                    ASSERT_EQ(SphereTriangleContact(centre, radius, threshold, c, ours), bullet.hit);
                    if (!bullet.hit) {
                        ++misses;
                        continue;
                    }
                    ++hits;
                    // The normal is only turned, the point is turned and moved, and the depth, a
                    // length, needs neither.
                    EXPECT_TRUE(Same(pose.getBasis() * ours.normal, bullet.normal));
                    EXPECT_TRUE(Same(pose * ours.point, bullet.point));
                    EXPECT_TRUE(Same(ours.depth, bullet.depth));
                }
        }
    // Both answers came up many times.
    EXPECT_GT(hits, 1000);
    EXPECT_GT(misses, 1000);
}

}  // namespace
}  // namespace engine
