#include <cmath>

#include "vehicles/kart_fixture.hpp"

namespace tricircuit::testing {
namespace {

// The kart prefab's tuning promises 90 % of its top speed within this time from rest.
constexpr float kSecondsTo90Percent = 2.0f;

TEST_F(KartTest, FullThrottleReachesNinetyPercentOfMaxSpeedInTime) {
    StartRace();
    Drive(0.0f, 1.0f);
    const float t = TimeToSpeed(0.9f * kart->MaxSpeed, 10.0f);
    ASSERT_GT(t, 0.0f) << "never reached 90 % of " << kart->MaxSpeed << " m/s, top " << Speed();
    EXPECT_LE(t, kSecondsTo90Percent);
    RecordProperty("seconds_to_90_percent", std::to_string(t));
    // It keeps its line and stays on the ground.
    EXPECT_NEAR(kart->rb->position().x, 0.0f, 0.5f);
    EXPECT_NEAR(kart->rb->position().y, 0.75f, 0.1f);
    EXPECT_TRUE(kart->grounded());
}

TEST_F(KartTest, SteeringTurnsTheKartTheWayOfTheStick) {
    for (float steer : {1.0f, -1.0f}) {
        StartRace();
        Drive(0.0f, 1.0f);
        Seconds(1.0, 0.02f);
        Drive(steer, 1.0f);
        Seconds(0.5, 0.02f);
        const glm::vec3 heading = Heading();
        // +1 is right: from +z towards +x.
        EXPECT_GT(heading.x * steer, 0.3f) << "steer " << steer;
        EXPECT_GT(kart->rb->position().x * steer, 0.0f) << "steer " << steer;
        EXPECT_GT(kart->carBody->angularVelocity().y * steer, 0.5f) << "steer " << steer;
        // Cornering at speed does not spin the kart out: it still drives where it points.
        const glm::vec3 v = kart->rb->velocity();
        EXPECT_GT(glm::dot(glm::normalize(v), heading), 0.8f) << "steer " << steer;
    }
}

TEST_F(KartTest, ThrottleInsideTheDeadZoneLeavesTheSphereCoasting) {
    StartRace();
    Drive(0.0f, 0.1f);
    Seconds(1.0, 0.02f);
    EXPECT_FLOAT_EQ(kart->verticalInput, 0.1f);
    EXPECT_LT(Speed(), 0.05f);
    Drive(0.0f, 0.2f);
    Seconds(1.0, 0.02f);
    EXPECT_GT(Speed(), 1.0f) << "just above the dead zone the kart drives";
}

TEST_F(KartTest, ACoastingKartStillSteersAndRollingBackwardsReversesTheSteering) {
    StartRace();
    // Coasting forward faster than 1 m/s: no throttle, steering still turns right.
    kart->rb->SetVelocity({0.0f, 0.0f, 8.0f});
    Drive(1.0f, 0.0f);
    Steps(2);
    kart->carBody->SetAngularVelocity(glm::vec3(0.0f));
    Steps(1);
    EXPECT_EQ(kart->signValue(), 1.0f);
    const float forwardYaw = kart->carBody->angularVelocity().y;
    EXPECT_GT(forwardYaw, 0.0f);
    EXPECT_FALSE(kart->isInputPressedValue());

    // Rolling backwards the same input turns it the other way, and marks the kart as reversing.
    kart->rb->SetVelocity({0.0f, 0.0f, -8.0f});
    Steps(2);
    kart->carBody->SetAngularVelocity(glm::vec3(0.0f));
    Steps(1);
    EXPECT_EQ(kart->signValue(), -1.0f);
    EXPECT_LT(kart->carBody->angularVelocity().y, 0.0f);
    EXPECT_TRUE(kart->isInputPressedValue());
}

TEST_F(KartTest, InTheAirTheKartFallsFasterAndSteersWithAThirdOfTheTorque) {
    StartRace();
    Drive(1.0f, 1.0f);
    Seconds(0.6, 0.02f);
    const float dt = Time().fixedDeltaTime;
    // The yaw rate one step of steering adds from rest, per unit of turn factor.
    const auto yawGainPerTurnFactor = [&] {
        kart->carBody->SetAngularVelocity(glm::vec3(0.0f));
        Steps(1);
        return kart->carBody->angularVelocity().y / kart->turnMultiplyerValue();
    };
    const float onGround = yawGainPerTurnFactor();
    ASSERT_GT(onGround, 0.0f);

    // Lifted 20 m, the kart is airborne from the next step on.
    kartObject->transform.localPosition.y += 20.0f;
    kart->rb->SetVelocity({0.0f, 0.0f, kart->rb->velocity().z});
    Steps(1);
    ASSERT_FALSE(kart->grounded());
    const float lastGroundedFactor = kart->turnMultiplyerValue();
    const float vy = kart->rb->velocity().y;
    const float inAir = yawGainPerTurnFactor();
    EXPECT_EQ(kart->turnMultiplyerValue(), lastGroundedFactor) << "the last grounded value is reused";
    EXPECT_NEAR(inAir / onGround, 1.0f / 3.0f, 0.01f);
    // One 0.02 s step: -0.196 of gravity and the prefab's extra pull of 7 m/s^2 taken 7 x 0.02 of the way.
    ASSERT_EQ(dt, 0.02f);
    ASSERT_EQ(kart->gravity, 7.0f);
    EXPECT_NEAR(kart->rb->velocity().y - vy, -1.176f, 0.02f);
    EXPECT_NEAR(kart->constantForceComponent->relativeForce.x, 50.0f, 1e-4f) << "air steering push";
}

TEST_F(KartTest, HoldingJumpIsAHandbrakeOnlyWhileHeld) {
    StartRace();
    Drive(0.0f, 1.0f);
    Seconds(1.5, 0.02f);
    EXPECT_FALSE(kart->handbrakeHeld());
    const float before = Speed();
    input->SetVirtual("Jump", 1.0f);
    Seconds(0.5, 0.02f);
    EXPECT_TRUE(kart->handbrakeHeld());
    EXPECT_LT(Speed(), before - 1.0f) << "held with the throttle down, the handbrake slows the kart";
    EXPECT_EQ(kart->rb->constraints, engine::RigidbodyConstraints::None) << "the sphere rolls freely";
    input->SetVirtual("Jump", 0.0f);
    Steps(3);
    EXPECT_FALSE(kart->handbrakeHeld());
}

TEST_F(KartTest, WithoutARaceStartTheKartIsInert) {
    StartRace();
    LevelManager::Instance->SetLevelStart(false);
    Drive(1.0f, 1.0f);
    Seconds(1.0, 0.02f);
    EXPECT_LT(Speed(), 0.05f);
    // The frame pass runs anyway: the front wheels steer.
    EXPECT_GT(kart->horizontalInputValue(), 0.99f);
    engine::GameObject* wheel = kart->FrontWheels[0];
    EXPECT_NEAR(wheel->transform.localEulerAngles().y, 30.0f, 1.0f);
}

TEST_F(KartTest, TheFrameBoostWidensTheFieldOfView) {
    StartRace(R"(, {"name": "Chase", "components": [{"type": "VirtualCamera"}, {"type": "CameraNoise"}]})");
    kart->carAttributes->chaseCamera = Engine().Find("Chase")->GetComponent<engine::VirtualCamera>();
    kart->carAttributes->isBooster = true;
    Seconds(2.0);
    EXPECT_NEAR(kart->fovTargetValue(), 100.0f, 0.1f);
    EXPECT_NEAR(kart->carAttributes->chaseCamera->lens.fieldOfView, 100.0f, 0.1f) << "the kart drives the lens";
    kart->carAttributes->isBooster = false;
    Seconds(2.0);
    EXPECT_NEAR(kart->fovTargetValue(), 80.0f, 0.1f);
}

}  // namespace
}  // namespace tricircuit::testing

namespace tricircuit::testing {
namespace {

// A normal race on one track of the given length: the kart places itself on the track's start.
std::string OneTrackLevel(float pathDistance) {
    return R"(, {"name": "Loader", "components": [{"type": "LevelManager",
        "startPosition": ["Loader/Level1/Track1"], "pathTrackSlider": "Progress"}],
      "children": [{"name": "Level1", "components": [{"type": "Level", "Index": 1, "pathDistance": )" +
           std::to_string(pathDistance) + R"(}],
        "children": [{"name": "Track1", "components": [{"type": "TrackLevel",
            "playerPosition": "Loader/Level1/Track1/PlayerStart", "currentWaypoint": "Loader/Level1/Track1/Circuit"}],
          "children": [{"name": "PlayerStart", "position": [10, 0.75, -4], "rotation": [0, 90, 0]},
                       {"name": "Circuit", "components": [{"type": "WaypointCircuit"}],
                        "children": [{"name": "W0", "position": [20, 0, -4]}, {"name": "W1", "position": [40, 0, -4]}]}]}]}]},
      {"name": "Progress", "components": [{"type": "Slider"}]})";
}

class KartOnTrackTest : public KartTest {
protected:
    void StartOnTrack(float pathDistance) {
        input->ReleaseAllVirtual();
        Engine().prefs.SetInt("IsTutorial", 0);
        ASSERT_TRUE(
            LoadText(R"({"objects": [{"name": "Ground", "layer": 6, "components": [{"type": "MeshCollider"}]})" +
                     OneTrackLevel(pathDistance) + "]}"));
        Engine().Find("Ground")->GetComponent<engine::MeshCollider>()->SetMesh(GridMesh(400.0f, 100));
        kartObject = Engine().InstantiatePrefab("kart");
        kart = kartObject->GetComponent<ArcadeVehicleController>();
        Steps(2);
        LevelManager::Instance->SetLevelStart(true);
    }
};

TEST_F(KartOnTrackTest, TheKartStartsOnItsTrackAtTheFirstWaypoint) {
    StartOnTrack(300.0f);
    EXPECT_NEAR(glm::distance(kart->rb->position(), glm::vec3(10.0f, 0.75f, -4.0f)), 0.0f, 0.05f);
    EXPECT_NEAR(Heading().x, 1.0f, 1e-3f) << "facing the start's direction (+x)";
    ASSERT_NE(kart->lastActivePosValue(), nullptr);
    EXPECT_EQ(kart->lastActivePosValue()->name, "W0");
    // Driving off along the start's direction.
    Drive(0.0f, 1.0f);
    Seconds(1.0, 0.02f);
    EXPECT_GT(kart->rb->position().x, 15.0f);
    EXPECT_NEAR(kart->rb->position().z, -4.0f, 0.5f);
}

TEST_F(KartOnTrackTest, TheProgressValueEasesTowardItsTargetOrJumpsOnShortTracks) {
    struct Case {
        float pathDistance;
        float afterOneStep;  // driving forward from 0
    };
    for (const Case c : {Case{300.0f, 0.01f}, Case{3.0f, 1.0f}, Case{2.0f, 1.0f}, Case{0.0f, 1.0f}}) {
        StartOnTrack(c.pathDistance);
        Drive(0.0f, 1.0f);
        Steps(1);  // the throttle reaches the kart at the frame pass
        ASSERT_EQ(kart->playerDistanceCoveredValue(), 0.0f);
        Steps(1);
        EXPECT_NEAR(kart->playerDistanceCoveredValue(), c.afterOneStep, 1e-5f) << "track " << c.pathDistance;
        EXPECT_NEAR(LevelManager::Instance->pathTrackSlider->value, c.afterOneStep, 1e-5f);
    }
}

}  // namespace
}  // namespace tricircuit::testing
