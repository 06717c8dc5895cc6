#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/physics_fixture.hpp"
#include "platform/physics/physics_world_state.hpp"
#include "platform/physics/test_track.hpp"

namespace tricircuit::testing {
namespace {

// Ground rays against a few static track meshes test each mesh directly, nearest hit so far first; the
// answers must be those of Bullet's own ray test through the broadphase, to the bit.
TEST_F(PhysicsTest, RaysAgainstOverlappingMeshesAnswerAsBulletsOwnRayTest) {
    const auto mesh = [&](const char* name, float width, int cells, const glm::vec3& at, const glm::vec3& tilt,
                          int layer) {
        engine::GameObject* o = Object(name, at, layer);
        o->transform.SetLocalEulerAngles(tilt);
        o->AddComponent<engine::MeshCollider>()->SetMesh(GridMesh(width, cells));
    };
    // A road, a shoulder crossing through it and a terrain below, on two layers.
    mesh("Road", 60.0f, 30, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 6);
    mesh("Shoulder", 60.0f, 24, {3.0f, 0.3f, 0.0f}, {4.0f, 10.0f, 0.0f}, 7);
    mesh("Terrain", 100.0f, 20, {0.0f, -0.5f, 0.0f}, {0.0f, 0.0f, 3.0f}, 7);
    const engine::LayerMask ground = (1u << 6) | (1u << 7);
    Steps(1);

    int hits = 0, shoulder = 0, terrain = 0;
    const auto check = [&](const glm::vec3& origin, const glm::vec3& direction, float length) {
        engine::RaycastHit hit;
        const bool found =
            world->Raycast(origin, direction, hit, length, ground, engine::QueryTriggerInteraction::Ignore);
        const btVector3 from = engine::ToBt(origin),
                        to = engine::ToBt(origin + direction / glm::length(direction) * length);
        btCollisionWorld::ClosestRayResultCallback bullet(from, to);
        bullet.m_collisionFilterMask = static_cast<int>(ground);
        world->state().world.rayTest(from, to, bullet);
        ASSERT_EQ(found, bullet.hasHit()) << origin.x << " " << origin.y << " " << origin.z;
        if (!found) return;
        ++hits;
        const std::string name = hit.collider->gameObject()->name;
        shoulder += name == "Shoulder";
        terrain += name == "Terrain";
        EXPECT_EQ(hit.collider, engine::PhysicsWorldState::ColliderOf(bullet.m_collisionObject, 0));
        EXPECT_EQ(hit.point, engine::ToGlm(bullet.m_hitPointWorld));
        EXPECT_EQ(hit.normal, glm::normalize(engine::ToGlm(bullet.m_hitNormalWorld)));
        EXPECT_EQ(hit.distance, bullet.m_closestHitFraction * length);
    };
    for (float x = -27.0f; x <= 27.0f; x += 2.7f)
        for (float z = -27.0f; z <= 27.0f; z += 3.1f) {
            // A kart's short ground ray, the autopilot's longer one, and slanted rays across many cells.
            check({x, 0.45f, z}, {0.0f, -1.0f, 0.0f}, 0.7f);
            check({x, 0.5f, z}, {0.0f, -1.0f, 0.0f}, 3.0f);
            check({x, 2.0f, z}, {0.3f, -1.0f, 0.2f}, 40.0f);
            check({x, -0.1f, z}, {0.0f, -1.0f, 0.0f}, 1.0f);
        }
    EXPECT_GT(hits, 1000);
    EXPECT_GT(shoulder, 100) << "the shoulder is above the road in places";
    EXPECT_GT(terrain, 100) << "rays from under the road reach the terrain";
}

}  // namespace
}  // namespace tricircuit::testing
