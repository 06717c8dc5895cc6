#include <gtest/gtest.h>

#include "platform/physics/collider.hpp"
#include "race/game_manager.hpp"
#include "vehicles/kart_fixture.hpp"
#include "vehicles/power_hit.hpp"
#include "vehicles/power_up_effects.hpp"

namespace tricircuit::testing {
namespace {

constexpr const char* kRaceObjects = R"(,
    {"name": "GameManager", "components": [{"type": "GameManager"}]},
    {"name": "Checkpoint", "tag": "waypoint", "position": [0, 0, 60], "rotation": [0, 90, 0],
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [10, 4, 2]}]},
    {"name": "Barrel", "tag": "Obstacles", "position": [0, 0, 30]},
    {"name": "Box", "tag": "PowerUp", "position": [40, 0, 0],
     "components": [{"type": "BoxCollider", "isTrigger": true}]},
    {"name": "HeavyBall", "components": [{"type": "PowerUpEffects", "_type": 3, "powerUpTimer": 2}]},
    {"name": "DragBall", "components": [{"type": "PowerUpEffects", "_type": 7, "powerUpTimer": 2}]},
    {"name": "HeavyHit", "active": false, "components": [{"type": "PowerHit", "powerName": 3}]},
    {"name": "DragHit", "active": false, "components": [{"type": "PowerHit", "powerName": 7}]})";

class RaceEventsTest : public KartTest {
protected:
    void SetUp() override {
        KartTest::SetUp();
        StartRace(kRaceObjects);
    }
    engine::Collider* ColliderOf(const char* name) {
        return Engine().activeScene()->Find(name)->GetComponent<engine::Collider>();
    }
    void HitBy(const char* name) {
        engine::Collision hit;
        hit.gameObject = Engine().activeScene()->Find(name);
        kart->OnCollisionEnter(hit);
    }
};

// The second slow-down records the slowed value, so both ending leaves the acceleration at 9.
TEST_F(RaceEventsTest, OverlappingSlowDownsLeaveNine) {
    kart->powerEffectMeshes = {Engine().activeScene()->Find("HeavyHit")->GetComponent<PowerHit>(),
                               Engine().activeScene()->Find("DragHit")->GetComponent<PowerHit>()};
    const float before = kart->accelaration;
    ASSERT_NE(before, 9.0f);
    HitBy("HeavyBall");
    EXPECT_EQ(kart->accelaration, 9.0f);
    EXPECT_TRUE(Engine().activeScene()->Find("HeavyHit")->activeSelf());
    Seconds(0.5);
    HitBy("DragBall");
    Seconds(3.0);
    EXPECT_EQ(kart->accelaration, 9.0f);
    EXPECT_FALSE(Engine().activeScene()->Find("DragHit")->activeSelf());
    EXPECT_FALSE(Engine().activeScene()->Find("HeavyHit")->activeSelf());
}

// Backing out on purpose holds every ResetCar off; the reset button and the fall reset ignore that.
TEST_F(RaceEventsTest, ReversingSuppressesResetCarButNotTheButton) {
    kart->OnTriggerEnter(ColliderOf("Checkpoint"));
    ASSERT_EQ(kart->lastActivePosValue(), Engine().activeScene()->Find("Checkpoint"));
    Drive(0.0f, -1.0f);
    Seconds(1.0);
    ASSERT_TRUE(kart->isInputPressedValue());
    const glm::vec3 here = kartObject->transform.position();
    kart->ResetCar();
    EXPECT_LT(glm::distance(kartObject->transform.position(), here), 0.5f) << "not moved while reversing";
    kart->ResetOnButton();
    const glm::vec3 there = kartObject->transform.position();
    EXPECT_NEAR(there.z, 60.0f, 0.5f);
    EXPECT_NEAR(there.y, 8.0f, 0.5f) << "8 m above the reset point";
}

// An obstacle puts the kart back on its reset point half a second later, unless the player backs away
// first: reversing cancels the pending reset, so driving on again before the half second is up does not
// bring it back.
TEST_F(RaceEventsTest, BackingAwayFromAnObstacleCancelsItsPendingReset) {
    for (const bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "backing away" : "standing still");
        StartRace(kRaceObjects);
        kart->OnTriggerEnter(ColliderOf("Checkpoint"));
        HitBy("Barrel");
        ASSERT_TRUE(kart->IsInvoking("ResetCar"));
        Drive(0.0f, reverse ? -1.0f : 0.0f);
        Seconds(0.25);
        EXPECT_EQ(kart->IsInvoking("ResetCar"), !reverse);
        if (reverse) Drive(0.0f, 1.0f);
        Seconds(0.5);
        const glm::vec3 at = kartObject->transform.position();
        if (reverse) {
            EXPECT_LT(at.z, 10.0f) << "driving on near the start, not put on the reset point at z = 60";
        } else {
            EXPECT_NEAR(at.z, 60.0f, 0.5f);
            EXPECT_GT(at.y, 5.0f) << "dropped from 8 m above the reset point";
        }
    }
}

// Put back at a checkpoint, the kart faces along the road there, whatever way it faced before.
TEST_F(RaceEventsTest, TheResetButtonTurnsTheKartAlongTheCheckpoint) {
    kart->OnTriggerEnter(ColliderOf("Checkpoint"));
    Drive(-1.0f, 1.0f);
    Seconds(1.0);
    ASSERT_LT(glm::dot(Heading(), glm::vec3(1.0f, 0.0f, 0.0f)), 0.5f) << "turned away from the checkpoint's +x";
    Drive(0.0f, 0.0f);
    kart->ResetOnButton();
    Seconds(2.0);
    EXPECT_GT(glm::dot(Heading(), glm::vec3(1.0f, 0.0f, 0.0f)), 0.95f);
}

TEST_F(RaceEventsTest, TriggersAfterTheFinishAreIgnored) {
    GameManager::instance->isGameFinish = true;
    kart->OnTriggerEnter(ColliderOf("Checkpoint"));
    EXPECT_NE(kart->lastActivePosValue(), Engine().activeScene()->Find("Checkpoint"));
    kart->OnTriggerEnter(ColliderOf("Box"));
    EXPECT_TRUE(Engine().activeScene()->Find("Box")->activeSelf());
    GameManager::instance->isGameFinish = false;
    kart->OnTriggerEnter(ColliderOf("Checkpoint"));
    EXPECT_EQ(kart->lastActivePosValue(), Engine().activeScene()->Find("Checkpoint"));
}

// An explosive hit takes the kart out of the driver's hands for 3 s (it coasts on, unsteered), then puts
// it back on its reset point 8 m up; it lands and is back to 90 % of its top speed about 1.6 s later
// (4.6 s after the hit on flat ground; on a track the lost ground back to the reset point adds to it).
TEST_F(RaceEventsTest, ExplosiveHitRecoversWithinFiveSeconds) {
    Engine().prefs.SetInt("IsTutorial", 0);
    StartRace(std::string(kRaceObjects) +
              R"(, {"name": "Rocket", "layer": 9, "components": [{"type": "PowerUpEffects", "isExplosive": true}]})");
    kart->OnTriggerEnter(ColliderOf("Checkpoint"));
    Drive(0.0f, 1.0f);
    const float step = Time().fixedDeltaTime;
    Steps(static_cast<int>(4.0f / step));
    const float top = Speed();
    ASSERT_GT(top, 20.0f);
    HitBy("Rocket");
    float reset = -1.0f, recovered = -1.0f;
    for (int i = 1; i * step <= 8.0f && recovered < 0.0f; ++i) {
        Steps(1);
        const float t = static_cast<float>(i) * step;
        if (reset < 0.0f && kart->resetCount() > 0) reset = t;
        if (reset >= 0.0f && Speed() >= 0.9f * top) recovered = t;
    }
    EXPECT_NEAR(reset, 3.0f, 0.05f) << "put back on its reset point 3 s after the hit";
    EXPECT_GT(recovered, reset);
    EXPECT_LT(recovered, 5.0f) << "back to 90 % of its top speed (measured: 4.6 s after the hit)";
}

// Knocked into an obstacle and off it again while the hit lasts, the kart still gets its reset: leaving
// the obstacle cancelled every pending reset, and the kart stayed out of the driver's hands for good.
TEST_F(RaceEventsTest, AKnockedKartThatBouncesOffAnObstacleStillDrivesAgain) {
    StartRace(std::string(kRaceObjects) +
              R"(, {"name": "Rocket", "layer": 9, "components": [{"type": "PowerUpEffects", "isExplosive": true}]})");
    kart->OnTriggerEnter(ColliderOf("Checkpoint"));
    HitBy("Rocket");
    Seconds(1.0);
    HitBy("Barrel");
    engine::Collision leave;
    leave.gameObject = Engine().activeScene()->Find("Barrel");
    kart->OnCollisionExit(leave);
    EXPECT_TRUE(kart->IsInvoking("ResetCar")) << "the knock-back's reset is still on its way";
    Seconds(1.0);
    EXPECT_FALSE(kart->getHitValue()) << "put back on the road";
    EXPECT_EQ(kart->resetCount(), 1);
    Drive(0.0f, 1.0f);
    Seconds(2.0);
    EXPECT_GT(Speed(), 10.0f) << "and driving again";
}

}  // namespace
}  // namespace tricircuit::testing
