/*
 * Feeds generated track scenes to TrackBuilder and examines the result: child objects with their
 * colliders and surfaces, the heights that rays meet, the contacts of a ball, a bridge over a
 * river bed, and the errors logged for bad data. TrackScene writes the JSON, and Load turns it
 * into a scene and hands back the builder. The tests that cast rays run a physics step after
 * loading and before the first ray.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/collider.hpp"
#include "platform/physics/physics_fixture.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "race/track/layers.hpp"
#include "race/track/track_builder.hpp"
#include "support/game_fixture.hpp"

namespace tricircuit::testing {
namespace {

// A track as the race scenes write one: a hilly loop with banked bends.
std::string TrackScene(const std::string& extra = "", int pointCount = 12) {
    std::string points;
    for (int i = 0; i < pointCount; ++i) {
        // The points share out one full turn of an ellipse, 120 by 80, and the start is not
        // repeated at the end. With 12 points, i = 3 is a quarter turn: x = 0, z = 80, height 4.
        const float a = static_cast<float>(i) / static_cast<float>(pointCount) * 6.2831853f;
        // Every third point lies flat and the others are banked by 8, so the road has to twist
        // between them.
        const float bank = (i % 3 == 0) ? 0.0f : 8.0f;
        if (i) points += ", ";
        points += "{\"position\": [" + std::to_string(std::cos(a) * 120.0f) + ", " +
                  std::to_string(4.0f + 4.0f * std::sin(a * 2.0f)) + ", " + std::to_string(std::sin(a) * 80.0f) +
                  "], \"width\": 12, \"bank\": " + std::to_string(bank) + "}";
    }
    // The extra text is pasted behind the last field, so it has to begin with a comma. It may
    // repeat a field: the bad terrainSize case below counts on the later value winning over the
    // 500 written here.
    return R"({"objects": [{"name": "Level", "children": [{"name": "Track", "components": [{"type": "TrackBuilder",
        "points": [)" +
           points + R"(], "shoulderWidth": 4, "shoulderSurface": 1, "terrainSurface": 0,
        "terrainSize": 500, "barrierHeight": 1.5, "samplesPerSegment": 8)" +
           extra + "}]}]}]}";
}

class TrackBuilderTest : public GameTest<PhysicsTest> {
protected:
    // Null means that the scene did not load or that the track object or its builder is missing. A
    // builder that refused its data is still returned, and built() tells that case apart.
    TrackBuilder* Load(const std::string& scene) {
        if (!LoadText(scene)) return nullptr;
        engine::GameObject* track = Engine().Find("Level/Track");
        return track ? track->GetComponent<TrackBuilder>() : nullptr;
    }
};

TEST_F(TrackBuilderTest, BuildsGroundObjectsOnTheirLayers) {
    TrackBuilder* builder = Load(TrackScene());
    ASSERT_NE(builder, nullptr);
    ASSERT_TRUE(builder->built());
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
    struct Part {
        const char* path;
        int layer;
        bool trigger;
        int surface;  // -1: none
    };
    // Each ground part has a Surface child on the trigger layer with its parent's surface number.
    // The scene gives 1 for the shoulders and 0 for the terrain but nothing for the road, so the
    // road's 2 is the builder's own default.
    const Part parts[] = {
        {"Level/Track/Road", layers::kRoad, false, 2},
        {"Level/Track/Road/Surface", layers::kSurfaceTrigger, true, 2},
        {"Level/Track/Shoulders", layers::kOffRoad, false, 1},
        {"Level/Track/Shoulders/Surface", layers::kSurfaceTrigger, true, 1},
        {"Level/Track/Terrain", layers::kOffRoad, false, 0},
        {"Level/Track/Terrain/Surface", layers::kSurfaceTrigger, true, 0},
        {"Level/Track/Barriers", layers::kWall, false, -1},
    };
    for (const Part& p : parts) {
        SCOPED_TRACE(p.path);
        engine::GameObject* o = Engine().Find(p.path);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->layer, p.layer);
        auto* collider = o->GetComponent<engine::MeshCollider>();
        ASSERT_NE(collider, nullptr);
        ASSERT_NE(collider->mesh(), nullptr);
        EXPECT_GT(collider->mesh()->triangleCount(), 0u);
        EXPECT_EQ(collider->isTrigger, p.trigger);
        auto* surface = o->GetComponent<SurfaceType>();
        // An absent component reads as -1, so the barriers' row checks that they carry no surface
        // at all.
        EXPECT_EQ(surface ? static_cast<int>(surface->surfaceType) : -1, p.surface);
    }
    EXPECT_LT(Engine().Find("Level/Track/Barriers")->GetComponent<engine::MeshCollider>()->dynamicFriction(), 0.2f);
    // The budget of a track: enough for smooth bends, little enough to draw fast.
    EXPECT_GE(builder->triangleCount(), 10000u);
    EXPECT_LE(builder->triangleCount(), 25000u);
}

TEST_F(TrackBuilderTest, RayDownHitsTheRoadAtEveryPoint) {
    TrackBuilder* builder = Load(TrackScene());
    ASSERT_NE(builder, nullptr);
    Steps(1);
    for (std::size_t i = 0; i < builder->points.size(); ++i) {
        const glm::vec3 p = builder->points[i].position;
        engine::RaycastHit hit;
        // The ray starts 5 m above the point and reaches 15 m below it. Road, shoulders and
        // terrain could all lie on its way, so the name check below proves that the road is on
        // top.
        ASSERT_TRUE(world->Raycast(p + glm::vec3(0, 5, 0), {0, -1, 0}, hit, 20.0f, layers::kDrivableMask))
            << "point " << i;
        EXPECT_EQ(hit.gameObject()->name, "Road") << "point " << i;
        EXPECT_NEAR(hit.point.y, p.y, 1e-3f) << "point " << i;
        EXPECT_GT(hit.normal.y, 0.9f);
    }
    // Beside the road the shoulders carry on.
    for (const engine::TrackRing& ring : builder->rings()) {
        engine::RaycastHit hit;
        // Two metres out from the edge is the middle of the shoulder, which is 4 wide.
        const glm::vec3 beside = ring.Edge(1.0f) + ring.right * 2.0f + glm::vec3(0, 5, 0);
        ASSERT_TRUE(world->Raycast(beside, {0, -1, 0}, hit, 20.0f, layers::kDrivableMask));
        EXPECT_EQ(hit.gameObject()->name, "Shoulders");
    }
}

TEST_F(TrackBuilderTest, ABallOnTheRoadStaysInsideTheRoadVolume) {
    TrackBuilder* builder = Load(TrackScene());
    ASSERT_NE(builder, nullptr);
    const engine::TrackRing& ring = builder->rings()[5];
    // With a radius of 0.75 the ball starts 0.01 clear of the road. The offset follows the ring's
    // own up, so the gap is the same where the road is banked.
    engine::Rigidbody* ball = Ball("Kart", ring.centre + ring.up * 0.76f, 0.75f);
    auto* recorder = ball->gameObject()->AddComponent<ContactRecorder>();
    Steps(30);
    // One entry and no exit in 30 steps: a ball that flickered in and out of the volume would add
    // more lines to the log.
    EXPECT_EQ(recorder->Count("trigger+ Surface"), 1) << ::testing::PrintToString(recorder->log);
    EXPECT_EQ(recorder->Count("trigger- Surface"), 0);
    EXPECT_EQ(recorder->Count("collision+ Road"), 1);
}

TEST_F(TrackBuilderTest, ARiverBedUnderTheRoadGetsABridgeWithPiersAndRailings) {
    EXPECT_EQ(Engine().Find("Level/Track/Bridge"), nullptr);
    ASSERT_NE(Load(TrackScene()), nullptr);
    EXPECT_EQ(Engine().Find("Level/Track/Bridge"), nullptr) << "no river, no bridge";

    // The loop crosses x = 120, z = 0 heading +z at a height of 4 m; the river runs along x there.
    TrackBuilder* builder =
        Load(TrackScene(R"(, "channels": [{"from": [60, 0], "to": [180, 0], "width": 16, "bottom": -6}])"));
    ASSERT_NE(builder, nullptr);
    engine::GameObject* bridge = Engine().Find("Level/Track/Bridge");
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->layer, layers::kWall);
    const engine::Mesh& mesh = *builder->bridgeMesh();
    ASSERT_GT(mesh.triangleCount(), 100u);
    EXPECT_EQ(mesh.colors.size(), mesh.positions.size());
    // Both start beyond any height in the mesh, so the first vertex replaces them.
    float lowest = 1e9f, highest = -1e9f;
    for (const glm::vec3& p : mesh.positions) {
        // Only over the bed and its banks, and only where the road crosses it.
        EXPECT_LT(std::abs(p.z), 16.0f + 4.0f);
        EXPECT_NEAR(p.x, 120.0f, 16.0f);
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    EXPECT_LT(lowest, -6.0f - 1.0f) << "the piers stand in the bed";
    // The road at 4 m and the barrier of 1.5 m end at 5.5 m; a vertex above 6.3 m must belong to
    // something on top of them.
    EXPECT_GT(highest, 4.0f + 1.5f + 0.8f) << "a railing on the barriers";
    // A pier stands in the water on the river's centre line: a ray along the river meets it there.
    Steps(1);
    engine::RaycastHit hit;
    // The ray runs 2 m above the bed and well under the road, and the mask limits it to the wall
    // layer, so the terrain cannot be what it hits.
    ASSERT_TRUE(world->Raycast({120.0f, -4.0f, -4.0f}, {0, 0, 1}, hit, 20.0f, 1 << layers::kWall));
    EXPECT_EQ(hit.gameObject()->name, "Bridge");
    EXPECT_GT(hit.point.z, -3.0f);
    EXPECT_LT(hit.point.z, 0.5f);
}

TEST_F(TrackBuilderTest, BadDataIsLoggedWithTheObjectAndNothingIsBuilt) {
    struct Case {
        std::string scene;
        const char* message;
    };
    const Case cases[] = {
        {TrackScene("", 3), "TrackBuilder on 'Level/Track': points: a closed track needs at least 4 points, found 3"},
        {TrackScene(", \"terrainSize\": 0"), "TrackBuilder on 'Level/Track': terrainSize: must be above 0"},
    };
    for (const Case& c : cases) {
        engine::Log::ResetCapture();
        TrackBuilder* builder = Load(c.scene);
        ASSERT_NE(builder, nullptr);
        EXPECT_FALSE(builder->built());
        EXPECT_TRUE(engine::Log::Contains(c.message, engine::LogLevel::Error)) << c.message;
        // Refused data must leave no children behind, not even part of a track.
        EXPECT_EQ(builder->gameObject()->childCount(), 0u);
    }
    engine::Log::ResetCapture();
    std::string zeroWidth = TrackScene();
    // The search finds the first match, so just points[0] changes, which is the index the message
    // must name. 11 is the length of the replaced text with its quotes.
    zeroWidth.replace(zeroWidth.find("\"width\": 12"), 11, "\"width\": 0");
    TrackBuilder* builder = Load(zeroWidth);
    ASSERT_NE(builder, nullptr);
    EXPECT_FALSE(builder->built());
    EXPECT_TRUE(engine::Log::Contains("TrackBuilder on 'Level/Track': points[0].width: must be above 0, found 0",
                                      engine::LogLevel::Error));
}

}  // namespace
}  // namespace tricircuit::testing
