/*
 * Checks when sliding karts lay and lose trail points and when their dust plays, for the player's
 * component and the AI one. The first suite builds a bare kart by hand, writes its sideways
 * velocity directly and passes ground triggers to the skid component itself, so it needs neither
 * steering nor a track. The later suites load real race scenes and check that each skid point is
 * wired to its controller, trail and dust. The AI scene test then lets the race run until trails
 * gather points.
 */
#include "vehicles/skid_marks.hpp"

#include "platform/physics/collider.hpp"
#include "platform/physics/physics_fixture.hpp"
#include "race/level_manager.hpp"
#include "support/game_fixture.hpp"
#include "vehicles/ai_skid_marks.hpp"

namespace tricircuit::testing {
namespace {

// An AI kart whose ground test the test decides.
class GroundedAi : public ArcadeAiVehicleController {
public:
    bool onGround = true;
    bool grounded() override { return onGround; }
};

// A hand-made player kart with one skid point. The wheel is a child of the kart, so moving the
// kart drags the trail along.
class SkidMarksTest : public GameTest<PhysicsTest> {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Floor();
        kartObject = Object("Kart", {0, 0, 0});
        attributes = kartObject->AddComponent<CarAttributes>();
        // Sand and Road are the kinds this kart has a look for. Mud is left out, which the terrain
        // test relies on.
        attributes->surfaces = {{Terrains::Sand, {0.9f, 0.7f, 0.4f, 1}, 40},
                                {Terrains::Road, {0.5f, 0.5f, 0.5f, 1}, 10}};
        kart = kartObject->AddComponent<ArcadeVehicleController>();
        kart->rb = Ball("Sphere", {0, 0.75f, 0}, 0.75f);
        // All layers but bit 2, the layer the sphere is put on next.
        kart->drivableSurface = engine::kAllLayers & ~(engine::LayerMask{1} << 2);
        kart->rb->gameObject()->layer = 2;  // the ground ray must not see the sphere itself
        kart->carAttributes = attributes;
        wheel = SkidPoint(kartObject);
        skid = wheel->AddComponent<SkidMarks>();
        skid->carController = kart;
        // Called by hand once the controller is assigned and the trail and dust are in place.
        skid->Awake();
    }

    // A wheel point: the trail on it, the dust as its first child.
    engine::GameObject* SkidPoint(engine::GameObject* parent) {
        engine::GameObject* point = parent->CreateChild("Wheel");
        auto* trail = point->AddComponent<engine::TrailRenderer>();
        // Longer than the 2.5 s the clearing test runs (125 steps of 0.02 s), so the trail's own
        // ageing cannot be what empties it there.
        trail->time = 10.0f;
        // Below the 0.1 m that Slide moves per step, so each step goes far enough for a new point.
        trail->minVertexDistance = 0.05f;
        point->CreateChild("Dust")->AddComponent<engine::ParticleSystem>()->playOnAwake = false;
        return point;
    }

    // A ground trigger, with a surface kind or without one.
    engine::Collider* Ground(const std::string& name, const Terrains* kind) {
        // Set 5 m down, away from the kart: the tests hand the collider to OnTriggerEnter
        // themselves.
        engine::GameObject* o = Object(name, {0, -5, 0});
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        if (kind) o->AddComponent<SurfaceType>()->surfaceType = *kind;
        return box;
    }

    // Rewrites the sideways speed before each step and moves the kart 0.1 m along z, even when the
    // speed is 0. A trail still emitting after the slide would therefore gain points, which a
    // steady point count rules out.
    void Slide(int steps, float sideways) {
        for (int i = 0; i < steps; ++i) {
            kart->carVelocity.x = sideways;
            kartObject->transform.localPosition.z += 0.1f;
            Steps(1);
        }
    }

    engine::GameObject* kartObject = nullptr;
    CarAttributes* attributes = nullptr;
    ArcadeVehicleController* kart = nullptr;
    engine::GameObject* wheel = nullptr;
    SkidMarks* skid = nullptr;
};

TEST_F(SkidMarksTest, TrailIsClearedTwoSecondsAfterTheSlideEnds) {
    Slide(20, 4.0f);
    ASSERT_TRUE(skid->skidMark->emitting);
    const int points = skid->skidMark->positionCount();
    EXPECT_GT(points, 5);
    Slide(90, 0.0f);  // 1.8 s without sliding: still there
    EXPECT_FALSE(skid->skidMark->emitting);
    EXPECT_EQ(skid->skidMark->positionCount(), points);
    // 90 + 15 steps make 2.1 s since the slide ended.
    Slide(15, 0.0f);  // past 2 s: gone
    EXPECT_EQ(skid->skidMark->positionCount(), 0);
    Slide(3, 4.0f);  // sliding again starts a fresh mark
    EXPECT_GT(skid->skidMark->positionCount(), 0);
    EXPECT_EQ(skid->fadeOutSpeedValue(), 0.0f);
}

// The three calls build on each other: the plain trigger must keep the sand chosen before it, and
// the mud trigger must drop it.
TEST_F(SkidMarksTest, TriggersSelectTheTerrainOrKeepIt) {
    const Terrains sand = Terrains::Sand, mud = Terrains::Mud;
    engine::Collider* sandGround = Ground("Sand", &sand);
    engine::Collider* plain = Ground("Plain", nullptr);
    engine::Collider* mudGround = Ground("Mud", &mud);

    skid->OnTriggerEnter(sandGround);
    ASSERT_NE(kart->currentTerrain, nullptr);
    EXPECT_EQ(kart->currentTerrain->surfaceType, Terrains::Sand);
    EXPECT_EQ(kart->currentSurface, sandGround->gameObject()->GetComponent<SurfaceType>());

    // No SurfaceType: the surface is cleared, the terrain kept.
    skid->OnTriggerEnter(plain);
    EXPECT_EQ(kart->currentSurface, nullptr);
    ASSERT_NE(kart->currentTerrain, nullptr);
    EXPECT_EQ(kart->currentTerrain->surfaceType, Terrains::Sand);

    // A kind the kart has no look for: the terrain is cleared.
    skid->OnTriggerEnter(mudGround);
    // Surface and terrain are set separately: the mud component is recorded although no terrain
    // matches it.
    EXPECT_NE(kart->currentSurface, nullptr);
    EXPECT_EQ(kart->currentTerrain, nullptr);
}

TEST_F(SkidMarksTest, DustTakesTheTerrainColourOnceTheRaceRuns) {
    auto* level = Object("Level", {0, 0, 0})->AddComponent<LevelManager>();
    Steps(1);
    level->SetLevelStart(true);

    // No surface crossed yet: marks, but no coloured dust, and no error.
    Slide(5, 4.0f);
    EXPECT_GT(skid->skidMark->positionCount(), 0);
    EXPECT_TRUE(skid->smoke->isPlaying());
    // White means the dust has not been tinted, since no terrain is chosen yet.
    EXPECT_EQ(skid->smoke->startColor, glm::vec4(1.0f));
    EXPECT_FALSE(engine::Log::Contains("Wheel", engine::LogLevel::Error));

    const Terrains sand = Terrains::Sand;
    skid->OnTriggerEnter(Ground("Sand", &sand));
    Slide(5, 4.0f);
    EXPECT_EQ(skid->smoke->startColor, attributes->surfaces[0].particleColor);
    EXPECT_EQ(skid->smoke->emissionRate, 40.0f);
    // One step without sliding stops the dust, while the trail outlasts the slide.
    Slide(1, 0.0f);
    EXPECT_EQ(skid->smoke->emissionRate, 0.0f);
    EXPECT_FALSE(skid->smoke->isPlaying());
}

TEST_F(SkidMarksTest, AiTrailStaysUntilItsOwnLifetimeEnds) {
    engine::GameObject* aiObject = Object("AiKart", {5, 0, 0});
    auto* ai = aiObject->AddComponent<GroundedAi>();
    ai->carAttributes = attributes;
    engine::GameObject* point = SkidPoint(aiObject);
    auto* aiSkid = point->AddComponent<AiSkidMarks>();
    aiSkid->AicarController = ai;
    aiSkid->Awake();
    // Replaces the 10 s from SkidPoint. The slide lasts 0.2 s, so after another 2.5 s the oldest
    // point is about 2.7 s old and still there, though the player's mark would have been cleared
    // at 2 s. After 3.5 s the newest has expired too.
    aiSkid->skidMark->time = 3.0f;

    for (int i = 0; i < 10; ++i) {
        ai->carVelocity.x = 3.0f;
        aiObject->transform.localPosition.z += 0.1f;
        Steps(1);
    }
    const int points = aiSkid->skidMark->positionCount();
    EXPECT_GT(points, 5);
    ai->carVelocity.x = 0.0f;
    Seconds(2.5, Time().fixedDeltaTime);
    EXPECT_EQ(aiSkid->skidMark->positionCount(), points);
    Seconds(1.0, Time().fixedDeltaTime);
    EXPECT_EQ(aiSkid->skidMark->positionCount(), 0);

    // Deactivating the wheel point switches its trail off for good.
    point->SetActive(false);
    point->SetActive(true);
    EXPECT_FALSE(aiSkid->skidMark->enabled());
}

}  // namespace
}  // namespace tricircuit::testing

namespace tricircuit::testing {
namespace {

class RaceKartSkidMarksTest : public GameTest<EngineTest> {};

TEST_F(RaceKartSkidMarksTest, ThePlayersKartLaysMarksFromBothRearWheelsOnlyWhileItSlides) {
    // Set before the scene loads, so that its components start with the value.
    Engine().prefs.SetInt("IsTutorial", 0);
    ASSERT_TRUE(LoadAsset("Desert"));
    engine::GameObject* kart = Engine().FindWithTag("Player");
    ASSERT_NE(kart, nullptr);
    const auto marks = kart->GetComponentsInChildren<SkidMarks>();
    ASSERT_EQ(marks.size(), 2u);
    Frames(2);
    for (SkidMarks* m : marks) {
        // The controller and trail are asserted, so a missing trail ends the test before it is
        // dereferenced below.
        ASSERT_NE(m->carController, nullptr) << m->gameObject()->Path();
        ASSERT_NE(m->skidMark, nullptr) << m->gameObject()->Path();
        EXPECT_NE(m->smoke, nullptr) << m->gameObject()->Path();
        EXPECT_FALSE(m->skidMark->emitting) << "standing on the grid is no slide";
    }
}

// Every AI kart of every race lays its own marks: two skid points wired to its controller, and trails that
// gather points once the karts slide round the first bends.
class RaceAiSkidMarksTest : public GameTest<PhysicsTest>, public ::testing::WithParamInterface<const char*> {};

TEST_P(RaceAiSkidMarksTest, EveryAiKartLaysMarksWhenItSlides) {
    // The flag is 1 for the Tutorial scene and 0 for the other three.
    Engine().prefs.SetInt("IsTutorial", std::string(GetParam()) == "Tutorial" ? 1 : 0);
    ASSERT_TRUE(LoadAsset(GetParam()));
    const auto karts = Engine().FindGameObjectsWithTag("AI");
    ASSERT_EQ(karts.size(), 4u);
    Frames(2);
    std::vector<AiSkidMarks*> marks;
    for (engine::GameObject* kart : karts) {
        const auto own = kart->GetComponentsInChildren<AiSkidMarks>();
        ASSERT_EQ(own.size(), 2u) << kart->Path();
        for (AiSkidMarks* m : own) {
            // Compares with the controller on the same kart, so a skid point wired to another kart
            // fails.
            ASSERT_EQ(m->AicarController, kart->GetComponent<ArcadeAiVehicleController>()) << m->gameObject()->Path();
            ASSERT_NE(m->skidMark, nullptr) << m->gameObject()->Path();
            EXPECT_NE(m->smoke, nullptr) << m->gameObject()->Path();
            EXPECT_FALSE(m->skidMark->emitting) << "standing on the grid is no slide";
            marks.push_back(m);
        }
    }
    // The countdown, then the first bends.
    int marked = 0;
    for (int second = 0; second < 25 && marked < 2; ++second) {
        Seconds(1.0);
        // Recounted from zero each second, otherwise one trail seen in two passes would count as
        // two. The loop ends early once 2 of the 8 trails hold points, and gives up after 25 s.
        marked = 0;
        for (AiSkidMarks* m : marks) marked += m->skidMark->positionCount() > 0 ? 1 : 0;
    }
    EXPECT_GE(marked, 2) << "no AI kart slid far enough to leave a mark";
}

// The scene name becomes the test's suffix, so a new entry must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(RaceScenes, RaceAiSkidMarksTest, ::testing::Values("Desert", "Jungle", "Chess", "Tutorial"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace tricircuit::testing
