// The contact callback that smooths a mesh's internal edges: it leaves alone the contacts far from every
// edge of their triangle without asking Bullet, and must leave every contact as Bullet's correction does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include "platform/physics/bullet_test_mesh.hpp"
#include "platform/physics/grid_mesh_shape.hpp"
#include "platform/physics/physics_world_state.hpp"

namespace engine {
namespace {

// Ground of 2 m quads folded along z = 6 (a crest) and z = 12 (a dip), with bumps: edges flat, convex
// and concave.
struct FoldedGround : BulletTestMesh {
    static constexpr int kColumns = 8, kRows = 9;
    std::unique_ptr<GridMeshShape> shape;
    btTriangleInfoMap edges;

    FoldedGround() {
        for (int z = 0; z <= kRows; ++z)
            for (int x = 0; x <= kColumns; ++x) {
                const float fz = 2.0f * static_cast<float>(z);
                const float fold = fz <= 6.0f ? 0.0f : fz <= 12.0f ? -0.3f * (fz - 6.0f) : -1.8f + 0.5f * (fz - 12.0f);
                positions.insert(positions.end(),
                                 {2.0f * static_cast<float>(x), fold + ((x * 7 + z * 3) % 5 == 0 ? 0.15f : 0.0f), fz});
            }
        const auto at = [](int x, int z) { return static_cast<std::uint32_t>(z * (kColumns + 1) + x); };
        for (int z = 0; z < kRows; ++z)
            for (int x = 0; x < kColumns; ++x)
                indices.insert(indices.end(),
                               {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        Finish();
        shape = std::make_unique<GridMeshShape>(&vertices);
        btGenerateInternalEdgeInfo(shape.get(), &edges);
    }

    btVector3 Corner(int triangle, int k) const {
        const std::uint32_t v = indices[static_cast<std::size_t>(triangle * 3 + k)];
        return {positions[v * 3], positions[v * 3 + 1], positions[v * 3 + 2]};
    }
};

template <class T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Contacts of a box on the triangles, on their faces, on and near their edges (just inside and outside
// the edge distance) and at their corners, with normals along the face and tilted off it, on a mesh at
// rest and on one moved and turned: the callback leaves each one as Bullet's correction leaves it.
TEST(ContactsTest, TheEdgeCallbackLeavesEveryContactAsBulletsCorrectionDoes) {
    InstallContactCallbacks();
    FoldedGround ground;
    ground.shape->setTriangleInfoMap(&ground.edges);
    const btScalar edgeDistance = ground.edges.m_edgeDistanceThreshold;
    // Distances from an edge, inwards: on it, within the edge distance, at it and just past it.
    const btScalar fromEdge[] = {0.0f,
                                 0.3f * edgeDistance,
                                 0.999f * edgeDistance,
                                 edgeDistance,
                                 1.0005f * edgeDistance,
                                 1.002f * edgeDistance,
                                 1.5f * edgeDistance,
                                 4.0f * edgeDistance};
    btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
    btCollisionObject box;
    box.setCollisionShape(&boxShape);
    btCollisionObject mesh;
    mesh.setCollisionShape(ground.shape.get());
    mesh.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f), tilt(-0.8f, 0.8f);
    const int triangles = static_cast<int>(ground.indices.size() / 3);
    int changed = 0, contacts = 0;
    for (const btTransform& pose :
         {btTransform::getIdentity(),
          btTransform(btQuaternion(btVector3(0.2f, 1.0f, -0.1f).normalized(), 0.9f), btVector3(-40.0f, 5.0f, 12.0f))}) {
        mesh.setWorldTransform(pose);
        for (int t = 0; t < triangles; ++t) {
            const btVector3 corners[3] = {ground.Corner(t, 0), ground.Corner(t, 1), ground.Corner(t, 2)};
            btTriangleShape triangle(corners[0], corners[1], corners[2]);
            const btVector3 face = (corners[1] - corners[0]).cross(corners[2] - corners[0]).normalized();
            for (int sample = 0; sample < 12; ++sample) {
                // A point a chosen distance inside one edge, somewhere along it, or anywhere on the face.
                const int edge = sample % 3;
                const btVector3 a = corners[edge], b = corners[(edge + 1) % 3], c = corners[(edge + 2) % 3];
                btVector3 onTriangle;
                if (sample < 8) {
                    const btVector3 along = a.lerp(b, unit(random));
                    const btVector3 inwards =
                        (b - a).cross(face).normalized() * ((b - a).cross(face).dot(c - a) > 0 ? 1.0f : -1.0f);
                    onTriangle = along + inwards * fromEdge[sample];
                } else {
                    float u = unit(random), v = unit(random);
                    if (u + v > 1.0f) {
                        u = 1.0f - u;
                        v = 1.0f - v;
                    }
                    onTriangle = corners[0] + (corners[1] - corners[0]) * u + (corners[2] - corners[0]) * v;
                }
                // The contact's normal: the face's, or tilted off it as a box's corner on an edge gives.
                btVector3 normal = face;
                if (sample % 2 == 1) normal = (face + btVector3(tilt(random), 0.0f, tilt(random))).normalized();
                const btVector3 worldNormal = pose.getBasis() * normal;
                const btScalar depth = -0.01f * static_cast<float>(sample % 4);
                const btVector3 onB = pose * onTriangle, onA = onB + worldNormal * depth;
                box.setWorldTransform(btTransform(btQuaternion::getIdentity(), onA + worldNormal * 0.5f));
                btManifoldPoint point(box.getWorldTransform().invXform(onA), onTriangle, worldNormal, depth);
                point.m_positionWorldOnA = onA;
                point.m_positionWorldOnB = onB;
                point.m_index1 = t;

                const btCollisionObjectWrapper boxWrap(nullptr, &boxShape, &box, box.getWorldTransform(), -1, -1);
                const btCollisionObjectWrapper triangleWrap(nullptr, &triangle, &mesh, mesh.getWorldTransform(), 0, t);
                btManifoldPoint bullets = point, ours = point;
                btAdjustInternalEdgeContacts(bullets, &triangleWrap, &boxWrap, 0, t);
                gContactAddedCallback(ours, &boxWrap, -1, -1, &triangleWrap, 0, t);
                SCOPED_TRACE("triangle " + std::to_string(t) + " sample " + std::to_string(sample));
                EXPECT_TRUE(Same(bullets.m_normalWorldOnB, ours.m_normalWorldOnB));
                EXPECT_TRUE(Same(bullets.m_positionWorldOnA, ours.m_positionWorldOnA));
                EXPECT_TRUE(Same(bullets.m_positionWorldOnB, ours.m_positionWorldOnB));
                EXPECT_TRUE(Same(bullets.m_localPointA, ours.m_localPointA));
                EXPECT_TRUE(Same(bullets.m_localPointB, ours.m_localPointB));
                EXPECT_TRUE(Same(bullets.m_distance1, ours.m_distance1));
                if (testing::Test::HasFailure()) return;
                ++contacts;
                changed += Same(bullets.m_normalWorldOnB, point.m_normalWorldOnB) ? 0 : 1;
            }
        }
    }
    // Bullet corrected many of them: the edges' contacts were among those compared.
    EXPECT_GT(changed, contacts / 20);
}

}  // namespace
}  // namespace engine
