// How the kart answers the player: steering taps and holds, letting go, barrier hits and reversing,
// measured on flat ground with the real kart prefab.
#include <cmath>

#include "platform/physics/physic_material.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/virtual_camera.hpp"
#include "race/track/layers.hpp"
#include "vehicles/kart_fixture.hpp"

namespace tricircuit::testing {
namespace {

float Yaw(const glm::vec3& forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

float AngleBetween(float a, float b) {
    float d = a - b;
    while (d > 180.0f) d -= 360.0f;
    while (d < -180.0f) d += 360.0f;
    return d;
}

class KartFeelTest : public KartTest {
protected:
    // Full throttle in a straight line until the speed (m/s), at most 6 s.
    void RunUpTo(float speed) {
        Drive(0.0f, 1.0f);
        for (int i = 0; i < 300 && Speed() < speed; ++i) Steps(1);
    }
    float HeadingYaw() const { return Yaw(Heading()); }
    float TravelYaw() const { return Yaw(kart->rb->velocity()); }
    float YawRate() const { return glm::degrees(kart->carBody->angularVelocity().y); }
    // A barrier like the tracks': a slippery wall on the wall layer, its face through the point, facing
    // along the normal (horizontal).
    // It stands 1.5 m above the ground, as the tracks' barriers do.
    void Wall(const glm::vec3& point, const glm::vec3& normal) {
        engine::GameObject* wall = Object("Wall", point - normal * 1.0f, layers::kWall);
        wall->transform.SetRotation(glm::quatLookAtLH(normal, glm::vec3(0, 1, 0)));
        auto* box = wall->AddComponent<engine::BoxCollider>();
        box->size = {400.0f, 3.0f, 2.0f};
        auto* material = wall->AddComponent<engine::PhysicMaterial>();
        material->dynamicFriction = material->staticFriction = 0.1f;
        material->frictionCombine = engine::PhysicMaterialCombine::Minimum;
        box->material = material;
    }
    // The figure goes into the test's XML report (--gtest_output=xml).
    void Report(const char* name, float value) { RecordProperty(name, std::to_string(value)); }
};

// A tap of 0.1 s at 90 km/h turns the kart a few degrees, and its path with it.
TEST_F(KartFeelTest, ATapAtRacingSpeedTurnsTheHeadingAFewDegrees) {
    StartRace();
    RunUpTo(25.0f);
    const float before = HeadingYaw();
    Drive(1.0f, 1.0f);
    Seconds(0.1, 0.02f);
    Drive(0.0f, 1.0f);
    Seconds(1.5, 0.02f);
    const float turned = AngleBetween(HeadingYaw(), before);
    Report("tap_heading_deg", turned);
    EXPECT_GE(turned, 2.0f);
    EXPECT_LE(turned, 10.0f);
    EXPECT_NEAR(AngleBetween(TravelYaw(), before), turned, 1.0f) << "the path follows the nose";
}

// Held, the key takes the kart round a 90 degree bend at racing speed without sliding wide; let go, the
// turn stops within 0.3 s and the yaw never swings back the other way.
TEST_F(KartFeelTest, AHeldKeyFollowsABendAndLettingGoStopsTheTurnWithoutOvershoot) {
    StartRace();
    RunUpTo(25.0f);
    const float start = HeadingYaw();
    Drive(1.0f, 1.0f);
    float seconds = 0.0f;
    while (AngleBetween(HeadingYaw(), start) < 90.0f && seconds < 4.0f) {
        Steps(1);
        seconds += 0.02f;
    }
    Report("quarter_turn_seconds", seconds);
    Report("held_yaw_rate_dps", YawRate());
    Report("held_slip_deg", AngleBetween(HeadingYaw(), TravelYaw()));
    EXPECT_LT(seconds, 2.5f);
    EXPECT_LT(std::abs(AngleBetween(HeadingYaw(), TravelYaw())), 8.0f) << "the path follows the nose";
    EXPECT_GT(Speed(), 20.0f);

    const float rateHeld = YawRate();
    const float atRelease = HeadingYaw();
    Drive(0.0f, 1.0f);
    Seconds(0.3, 0.02f);
    Report("release_yaw_rate_after_0.3s_dps", YawRate());
    EXPECT_LT(std::abs(YawRate()), 0.1f * rateHeld);
    float least = YawRate();
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        least = std::min(least, YawRate());
    }
    Report("release_turn_after_deg", AngleBetween(HeadingYaw(), atRelease));
    EXPECT_GT(least, -2.0f) << "no swing back";
    EXPECT_LT(AngleBetween(HeadingYaw(), atRelease), 10.0f);
    EXPECT_LT(std::abs(AngleBetween(HeadingYaw(), TravelYaw())), 1.0f);
}

// A stick half over steers about half as hard as one fully over.
TEST_F(KartFeelTest, AStickSteersInProportion) {
    float rates[2] = {};
    for (int i = 0; i < 2; ++i) {
        StartRace();
        RunUpTo(25.0f);
        Drive(i == 0 ? 0.5f : 1.0f, 1.0f);
        Seconds(0.5, 0.02f);
        rates[i] = YawRate();
    }
    EXPECT_GT(rates[0], 0.2f * rates[1]);
    EXPECT_LT(rates[0], 0.7f * rates[1]);
}

// Holding the handbrake brakes the kart and lets it slide round a bend.
TEST_F(KartFeelTest, TheHandbrakeBrakesAndLetsTheKartSlide) {
    float slip[2] = {}, speed[2] = {};
    for (int held = 0; held < 2; ++held) {
        StartRace();
        RunUpTo(25.0f);
        input->SetVirtual("Jump", held ? 1.0f : 0.0f);
        Drive(1.0f, 0.0f);
        Seconds(0.8, 0.02f);
        EXPECT_EQ(kart->handbrakeHeld(), held == 1);
        slip[held] = std::abs(AngleBetween(HeadingYaw(), TravelYaw()));
        speed[held] = Speed();
        input->SetVirtual("Jump", 0.0f);
    }
    EXPECT_LT(speed[1], speed[0] - 4.0f);
    EXPECT_GT(slip[1], slip[0] + 10.0f);
}

TEST_F(KartFeelTest, ReverseIsCappedWellBelowForwardSpeed) {
    StartRace();
    Drive(0.0f, -1.0f);
    Seconds(5.0, 0.02f);
    Report("reverse_ratio", Speed() / kart->MaxSpeed);
    EXPECT_GT(Speed(), 3.0f);
    EXPECT_LE(Speed(), 0.4f * kart->MaxSpeed);
}

// Flat out into a barrier: at 30 degrees the kart slides along keeping at least half its speed; head-on it
// bounces back, moving away within a second, and can drive off.
TEST_F(KartFeelTest, BarriersForgiveGlancingAndHeadOnHits) {
    for (float angle : {30.0f, 90.0f}) {
        SCOPED_TRACE(angle);
        StartRace();
        RunUpTo(kart->MaxSpeed * 0.97f);
        const float v0 = Speed();
        const glm::vec3 dir = glm::normalize(kart->rb->velocity());
        const glm::vec3 at = kart->rb->position() + dir * 6.0f;
        // The wall's face looks back at the kart, at the angle to its path.
        const glm::vec3 normal = glm::angleAxis(glm::radians(90.0f - angle), glm::vec3(0, 1, 0)) * -dir;
        Wall(at, glm::normalize(glm::vec3(normal.x, 0.0f, normal.z)));
        float hitAt = -1.0f, away = -1.0f;
        for (int i = 0; i < 100 && (hitAt < 0.0f || i * 0.02f - hitAt < 1.0f); ++i) {
            Steps(1);
            const float outwards = glm::dot(kart->rb->velocity(), normal);
            if (hitAt < 0.0f && glm::dot(kart->rb->position() - at, normal) < 1.0f) hitAt = i * 0.02f;
            if (hitAt >= 0.0f && away < 0.0f && outwards > 0.5f) away = i * 0.02f - hitAt;
            if (angle < 60.0f && hitAt >= 0.0f && i * 0.02f - hitAt >= 0.5f) break;
        }
        ASSERT_GE(hitAt, 0.0f) << "the kart reached the wall";
        EXPECT_GT(glm::dot(kart->rb->position() - at, normal), 0.0f) << "still on its side of the wall";
        if (angle < 60.0f) {
            Report("glance_speed_kept", Speed() / v0);
            EXPECT_GE(Speed(), 0.5f * v0);
        } else {
            Report("headon_away_after_s", away);
            EXPECT_GE(away, 0.0f);
            EXPECT_LE(away, 1.0f);
            // Drivable: backing away from the wall, it gets clear of it.
            const float d = glm::dot(kart->rb->position() - at, normal);
            Drive(0.0f, -1.0f);
            Seconds(1.5, 0.02f);
            EXPECT_GT(glm::dot(kart->rb->position() - at, normal), d + 2.0f);
        }
    }
}

// With no key held a standing kart stays where it stands, on the grid before the start and after it, on
// flat ground and on the gentle cambers and slopes of a road; on a steep slope it rolls downhill.
TEST_F(KartFeelTest, AStandingKartWithNoInputStaysPutUnlessTheSlopeIsSteep) {
    struct Case {
        float slopeDegrees;
        bool rolls;
    };
    for (const Case c : {Case{0.0f, false}, Case{1.5f, false}, Case{4.0f, false}, Case{15.0f, true}}) {
        SCOPED_TRACE(c.slopeDegrees);
        StartRace();
        LevelManager::Instance->SetLevelStart(false);
        // Downhill is +z, the way the kart faces.
        Engine().Find("Ground")->transform.SetRotation(
            glm::angleAxis(glm::radians(c.slopeDegrees), glm::vec3(1.0f, 0.0f, 0.0f)));
        Drive(0.0f, 0.0f);
        const glm::vec3 start = kart->rb->position();
        Seconds(3.0, 0.02f);
        const float onTheGrid = glm::distance(kart->rb->position(), start);
        LevelManager::Instance->SetLevelStart(true);
        Seconds(10.0, 0.02f);
        const float moved = glm::distance(kart->rb->position(), start);
        Report(
            ("idle_speed_after_10s_at_" + std::to_string(static_cast<int>(c.slopeDegrees * 10)) + "_decideg").c_str(),
            Speed());
        if (c.rolls) {
            EXPECT_GT(Speed(), 3.0f);
            EXPECT_GT(kart->rb->position().z - start.z, 10.0f) << "downhill";
            continue;
        }
        EXPECT_LT(onTheGrid, 0.05f) << "still on its grid place at the start";
        EXPECT_LT(Speed(), 0.05f);
        EXPECT_LT(moved, 0.1f);
    }
}

// Backing up along a barrier as low as the tracks' with the tail towards it, the race's chase camera
// stays on the kart's side: nothing of the barrier stands between the camera and the kart, which stays
// in the middle of the view.
TEST_F(KartFeelTest, ReversingAlongABarrierKeepsTheChaseCameraOnTheKartsSide) {
    StartRace();
    Wall({-1.5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    // The nose points 30 degrees away from the barrier, so the chase point lies beyond it.
    const glm::quat heading = glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    kartObject->transform.SetRotation(heading);
    kart->carBody->SetRotation(heading);
    engine::GameObject* cameraObject = Engine().CreateObject("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    auto* rig = cameraObject->AddComponent<engine::VirtualCamera>();
    rig->follow = kartObject;
    rig->followOffset = {0.0f, 1.75f, -3.6f};
    rig->lookHeight = 0.9f;
    rig->obstacles = engine::LayerMask{1} << layers::kWall;
    Frames(5, 0.02f);
    Drive(0.0f, -1.0f);
    float worstView = 1.0f;
    int blocked = 0;
    for (int frame = 0; frame < 200; ++frame) {
        Frames(1, 0.02f);
        const glm::vec3 camera = rig->transform().position();
        const glm::vec3 toKart = kart->carBody->transform().position() - camera;
        engine::RaycastHit hit;
        if (world->Raycast(camera, glm::normalize(toKart), hit, glm::length(toKart), rig->obstacles)) ++blocked;
        worstView = std::min(worstView, glm::dot(rig->transform().forward(), glm::normalize(toKart)));
        EXPECT_GT(camera.x, -1.5f) << "frame " << frame << ": the camera stays on the road's side of the barrier";
    }
    EXPECT_LT(kart->rb->position().z, -5.0f) << "it backed along the barrier";
    EXPECT_EQ(blocked, 0) << "frames in which the barrier hid the kart";
    EXPECT_GT(worstView, std::cos(glm::radians(25.0f))) << "the kart stays near the middle of the view";
}

// Nose into a pocket of walls, the kart is put back on the road after the stuck time, as the reset key
// does at once: with the throttle held, and when backing out a few metres and driving in again by turns
// (a swing that once re-armed the watch each time it got 5 m away, for 10 s and more).
TEST_F(KartFeelTest, AKartStuckForTheStuckTimeIsPutBackAsByTheResetKey) {
    for (const bool swing : {false, true}) {
        SCOPED_TRACE(swing ? "backing out and driving in by turns" : "throttle held");
        StartRace(R"(, {"name": "Checkpoint", "position": [0, 0, -50]})");
        kart->SetResetPoint(Engine().Find("Checkpoint"));
        Wall({0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, -1.0f});
        Wall({2.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f});
        Wall({-2.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
        float furthest = 0.0f;
        for (float t = 0.0f; t < kart->stuckTime - 0.5f; t += 0.02f) {
            Drive(0.0f, swing && std::fmod(t, 2.0f) < 1.0f ? -1.0f : 1.0f);
            Seconds(0.02f, 0.02f);
            furthest = std::min(furthest, kart->rb->position().z);
        }
        EXPECT_GT(kart->rb->position().z, -10.0f) << "not yet";
        if (swing) EXPECT_LT(furthest, -5.0f) << "it backed out further than 5 m";
        Seconds(1.0f, 0.02f);
        EXPECT_LT(kart->rb->position().z, -45.0f) << "put back at the last checkpoint";
    }

    // The reset key puts it back at once.
    Drive(0.0f, 0.0f);
    kart->rb->SetPosition({20.0f, 1.0f, 20.0f});
    Steps(5);
    input->SetVirtual("reset", 1.0f);
    Frames(1, 0.02f);
    input->SetVirtual("reset", 0.0f);
    Frames(1, 0.02f);
    EXPECT_LT(kart->rb->position().z, -45.0f);
}

// The wheels stay on their axles whatever the drive sphere does: they roll with the ground speed and the
// front ones turn with the steering.
TEST_F(KartFeelTest, WheelsRollWithTheGroundSpeedAndSteerWithTheInput) {
    StartRace();
    RunUpTo(20.0f);
    Drive(1.0f, 1.0f);
    Seconds(0.6, 0.02f);
    engine::GameObject* rear = kart->RearWheels[0];
    engine::GameObject* frontWheel = kart->FrontWheels[0]->GetChild(0);
    float lastAngle = 0.0f, rolled = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        const float speed = glm::dot(kart->rb->velocity(), Heading());
        Frames(1, 1.0f / 60.0f);
        for (engine::GameObject* wheel : {rear, frontWheel}) {
            const glm::vec3 axle = wheel->transform.localRotation * glm::vec3(1.0f, 0.0f, 0.0f);
            EXPECT_NEAR(axle.x, 1.0f, 1e-4f) << "turning about the axle only";
        }
        const glm::quat q = rear->transform.localRotation;
        const float angle = 2.0f * std::atan2(q.x, q.w);
        if (frame > 0) {
            float step = angle - lastAngle;
            if (step < -3.14159f) step += 6.28318f;
            if (step > 3.14159f) step -= 6.28318f;
            rolled += step;
            EXPECT_NEAR(step, speed / kart->wheelRadius / 60.0f, 0.05f);
        }
        lastAngle = angle;
    }
    EXPECT_GT(rolled, 10.0f) << "many turns of the wheel in half a second";
    EXPECT_GT(kart->FrontWheels[0]->transform.localEulerAngles().y, 25.0f) << "steered right";
}

}  // namespace
}  // namespace tricircuit::testing

namespace tricircuit::testing {
namespace {

// On the grid of every world's first track the player's kart, left alone, waits through the countdown
// and stands where it is after the start.
class RaceKartStandsStillTest : public GameTest<PhysicsTest>, public ::testing::WithParamInterface<const char*> {};

TEST_P(RaceKartStandsStillTest, TheKartStandsStillWithNoKeyHeld) {
    const std::string world = GetParam();
    Engine().prefs.SetInt("IsTutorial", 0);
    Engine().prefs.SetInt("SelectedEnv", world == "Desert" ? 1 : world == "Jungle" ? 2 : 3);
    ASSERT_TRUE(LoadAsset(world));
    ArcadeVehicleController* kart = ArcadeVehicleController::instance;
    ASSERT_NE(kart, nullptr);
    Seconds(0.5);  // settled on the grid
    const glm::vec3 grid = kart->rb->position();
    Seconds(12.5);
    ASSERT_TRUE(LevelManager::Instance->IsLevelStarted());
    RecordProperty("idle_speed_after_10s", std::to_string(glm::length(kart->rb->velocity())));
    EXPECT_LT(glm::length(kart->rb->velocity()), 0.05f);
    EXPECT_LT(glm::distance(kart->rb->position(), grid), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Worlds, RaceKartStandsStillTest, ::testing::Values("Desert", "Jungle", "Chess"));

}  // namespace
}  // namespace tricircuit::testing
