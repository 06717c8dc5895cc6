// The AI kart: its steering and braking decision, its drive along a route, and knock-backs.
#include <gtest/gtest.h>

#include "ai_kart_fixture.hpp"
#include "vehicles/arcade_vehicle_controller.hpp"
#include "vehicles/car_attributes.hpp"
#include "vehicles/power_up_effects.hpp"

namespace tricircuit::testing {
namespace {

struct DecisionCase {
    const char* what;
    glm::vec3 target;    // m from a kart at rest at the origin facing +z
    float forwardSpeed;  // m/s, the kart's carVelocity.z
    float speedAI, brakeAI, turnAI;
};

TEST_F(AiKartTest, TheSteeringDecisionFollowsTheTargetsAngleAndDistance) {
    const DecisionCase cases[] = {
        {"exactly 1 m ahead counts as reached", {0, 0, 1}, 0.0f, 1, 0, 0},
        {"reached while rolling forward backs off", {0, 0, 1}, 2.0f, 1, -1, 0},
        {"ahead closer than 5 m brakes", {0, 0, 3}, 0.0f, 1, 1, 0},
        {"ahead further drives", {0, 0, 20}, 0.0f, 1, 0, 0},
        {"close behind backs off, turning round", {0, 0, -3}, 0.0f, 1, -1, -0.6f},
        {"far behind and fast brakes for the angle", {10, 0, -10}, 20.0f, 1, 1, 0.6f},
        {"to the right steers right", {20, 0, 0}, 0.0f, 1, 0, 0.7f},
        {"to the left steers left", {-20, 0, 0}, 0.0f, 1, 0, -0.7f},
    };
    LoadGround(R"(, {"name": "Target"})");
    ArcadeAiVehicleController* kart = AddKart("Rival", {0, 0, 0});
    engine::GameObject* target = Engine().Find("Target");
    kart->target = target;
    Steps(1);
    for (const DecisionCase& c : cases) {
        SCOPED_TRACE(c.what);
        kart->SpeedAI = 1.0f;
        kart->carVelocity = {0.0f, 0.0f, c.forwardSpeed};
        target->transform.SetPosition(kart->transform().position() + c.target);
        Steps(1);  // before the start only the frame pass runs, so carVelocity stays as set
        EXPECT_FLOAT_EQ(kart->SpeedAI, c.speedAI);
        EXPECT_FLOAT_EQ(kart->brakeAI, c.brakeAI);
        EXPECT_NEAR(kart->TurnAI, c.turnAI, 0.02f);
    }
}

TEST_F(AiKartTest, ATargetCloserThanFiveMetresAheadHoldsTheKartUntilItMovesAway) {
    LoadGround(R"(, {"name": "Target"})");
    ArcadeAiVehicleController* kart = AddKart("Rival", {0, 0, 0});
    engine::GameObject* target = Engine().Find("Target");
    kart->target = target;
    target->transform.SetPosition({0, 0.75f, 3});
    Steps(1);
    StartRace();
    Seconds(1.0, Time().fixedDeltaTime);
    EXPECT_LT(Speed(*kart), 0.5f);
    EXPECT_EQ(kart->rb->constraints, engine::RigidbodyConstraints::FreezeRotationX);
    target->transform.SetPosition({0, 0.75f, 40});
    Seconds(1.0, Time().fixedDeltaTime);
    EXPECT_GT(Speed(*kart), 5.0f);
    EXPECT_EQ(kart->rb->constraints, engine::RigidbodyConstraints::None);
}

TEST_F(AiKartTest, AKartDrivesLapsOfItsRouteLedByItsTracker) {
    const float radius = 40.0f;
    LoadGround("", radius);
    ArcadeAiVehicleController* kart = AddKart("Rival", {0, 0, 0});
    auto* tracker = kart->gameObject()->GetComponent<WaypointProgressTracker>();
    Steps(2);
    ASSERT_NE(tracker->circuit, nullptr);
    ASSERT_NE(kart->target, nullptr);
    EXPECT_EQ(kart->target, tracker->target);
    StartRace();
    float worst = 0.0f;
    for (int second = 0; second < 25; ++second) {
        Seconds(1.0, Time().fixedDeltaTime);
        const glm::vec3 p = kart->rb->position();
        worst = std::max(worst, std::abs(glm::length(glm::vec2(p.x - radius, p.z)) - radius));
    }
    const float lap = tracker->circuit->GetPathDistance();
    EXPECT_GT(tracker->progressDistance, 1.5f * lap) << "the kart should lap the ring at racing speed";
    EXPECT_LT(worst, 6.0f) << "m off the route at worst";
}

TEST_F(AiKartTest, ThePlayersDestructiveBoostKnocksAnAiKartAwayAndAResetBeforeAnyWaypointStaysPut) {
    // The AI kart waits behind a target just ahead of it.
    LoadGround(R"(, {"name": "Target", "position": [0, 0.75, 3]})");
    ArcadeAiVehicleController* kart = AddKart("Rival", {0, 0, 0});
    kart->target = Engine().Find("Target");
    engine::GameObject* player = Engine().InstantiatePrefab("kart");
    player->transform.localPosition = {0.0f, 0.75f, -8.0f};
    Steps(2);
    StartRace();
    player->GetComponent<CarAttributes>()->isdestructible = true;
    auto* playerSphere = player->GetComponent<ArcadeVehicleController>()->rb;
    for (int step = 0; step < 60 && !kart->getHitValue(); ++step) {
        playerSphere->SetVelocity({0.0f, 0.0f, 15.0f});
        Steps(1);
    }
    ASSERT_TRUE(kart->getHitValue()) << "no power-up object is needed for the knock-back";
    EXPECT_EQ(kart->carBody->constraints, engine::RigidbodyConstraints::None);
    Seconds(3.1, Time().fixedDeltaTime);
    EXPECT_FALSE(kart->getHitValue());
    EXPECT_EQ(kart->resets(), 1);
    EXPECT_LT(kart->rb->position().y, 3.0f) << "no reset point yet: the kart is not lifted";
    EXPECT_EQ(kart->carBody->constraints,
              engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ);
}

}  // namespace
}  // namespace tricircuit::testing

namespace tricircuit::testing {
namespace {

// A boost pad and then a heavy ball on the kart's way: the slow-down starts during the boost, remembers
// the boosted acceleration, and that value outlasts both.
TEST_F(AiKartTest, ASlowDownDuringAPathBoostLaterRestoresTheBoostedAccelerationWhichStays) {
    LoadGround(R"(, {"name": "Pad", "tag": "PathBooster", "position": [0, 0.8, 5],
        "components": [{"type": "BoxCollider", "size": [6, 2, 1], "isTrigger": true}]},
        {"name": "Ball", "layer": 9, "position": [0, 0.5, 16],
        "components": [{"type": "SphereCollider", "radius": 0.5}, {"type": "PowerUpEffects", "_type": 3}]},
        {"name": "Far", "position": [0, 0.75, 400]})");
    ArcadeAiVehicleController* kart = AddKart("Rival", {0, 0, 0});
    kart->target = Engine().Find("Far");
    engine::GameObject* ball = Engine().Find("Ball");
    Steps(2);
    StartRace();
    const float designed = kart->accelaration;
    const float boost = kart->carAttributes->boostVelocity;
    float slowed = -1.0f;
    for (int step = 0; step < 150 && slowed < 0.0f; ++step) {
        Steps(1);
        if (kart->accelaration == 9.0f) slowed = static_cast<float>(step);
    }
    ball->SetActive(false);  // one hit: a second would record the slowed value instead
    ASSERT_GE(slowed, 0.0f) << "the ball slowed the kart";
    EXPECT_TRUE(kart->carAttributes->isBooster) << "within the boost's 3 s";
    EXPECT_FLOAT_EQ(kart->normalSpeedValue(), designed + boost);
    ASSERT_NE(kart->EffectToactive, nullptr);
    EXPECT_TRUE(kart->EffectToactive->activeSelf());
    Seconds(3.0, Time().fixedDeltaTime);
    EXPECT_FALSE(kart->carAttributes->isBooster);
    EXPECT_FLOAT_EQ(kart->accelaration, designed + boost) << "the boost's end restores what the slow-down recorded";
    Seconds(4.0, Time().fixedDeltaTime);
    EXPECT_FALSE(kart->EffectToactive->activeSelf());
    EXPECT_FLOAT_EQ(kart->accelaration, designed + boost) << "and the slow-down's end keeps it";
    EXPECT_EQ(kart->hitsTaken(), 1);
}

}  // namespace
}  // namespace tricircuit::testing

namespace tricircuit::testing {
namespace {

// Boxed in by walls and going nowhere, an AI kart is put back on the road after the stuck time, as the
// player's kart is; one driving freely never is.
TEST_F(AiKartTest, AnAiKartGettingNowhereIsPutBack) {
    LoadGround(R"(,
        {"name": "Front", "layer": 11, "position": [0, 1, 4], "components": [{"type": "BoxCollider", "size": [8, 3, 1]}]},
        {"name": "Left", "layer": 11, "position": [-2.5, 1, 0], "components": [{"type": "BoxCollider", "size": [1, 3, 12]}]},
        {"name": "Right", "layer": 11, "position": [2.5, 1, 0], "components": [{"type": "BoxCollider", "size": [1, 3, 12]}]},
        {"name": "Back", "layer": 11, "position": [0, 1, -4], "components": [{"type": "BoxCollider", "size": [8, 3, 1]}]})");
    ArcadeAiVehicleController* boxed = AddKart("Boxed", {0.0f, 0.0f, 0.0f});
    ArcadeAiVehicleController* free = AddKart("Free", {40.0f, 0.0f, 0.0f});
    Steps(2);
    StartRace();
    Seconds(3.5, 0.02f);
    EXPECT_EQ(boxed->resets(), 0) << "not yet";
    Seconds(1.0, 0.02f);
    EXPECT_EQ(boxed->resets(), 1);
    EXPECT_EQ(free->resets(), 0);
}

// A kart may hold the same projectile twice and fire the second while the first still flies: both fly
// as copies parked before the race, under the kart, and no new object is made for either.
TEST_F(AiKartTest, TheSameProjectileFiredTwiceInARowFliesTwoCopiesParkedBeforeTheRace) {
    LoadGround();
    ArcadeAiVehicleController* kart = AddKart("Rival", {0.0f, 0.0f, 0.0f});
    Steps(2);
    auto* attributes = kart->gameObject()->GetComponent<CarAttributes>();
    ASSERT_NE(attributes, nullptr);
    PowerUpEffects* rocket = nullptr;
    for (PowerUpEffects* p : attributes->PowerUps)
        if (p && p->gameObject()->layer == PowerUpEffects::kProjectileLayer && !rocket) rocket = p;
    ASSERT_NE(rocket, nullptr);
    const std::size_t objects = Engine().FindObjectsOfType<PowerUpEffects>(true).size();
    engine::GameObject* first = rocket->FireCopy(kart->gameObject());
    engine::GameObject* second = rocket->FireCopy(kart->gameObject());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    for (engine::GameObject* copy : {first, second}) {
        EXPECT_TRUE(copy->activeSelf());
        EXPECT_EQ(copy->parent(), kart->gameObject());
    }
    EXPECT_EQ(Engine().FindObjectsOfType<PowerUpEffects>(true).size(), objects);
}

}  // namespace
}  // namespace tricircuit::testing

namespace tricircuit::testing {
namespace {

// Karts bump through their drive spheres (0.75 m): driven into each other at racing speed, head on or
// glancing, they meet and never pass through (they may steer round each other afterwards).
TEST_F(AiKartTest, KartsDrivenIntoEachOtherBumpInsteadOfPassingThrough) {
    for (float offset : {0.0f, 0.6f}) {
        SCOPED_TRACE(offset == 0.0f ? "head on" : "glancing");
        const float x = offset == 0.0f ? 0.0f : 100.0f;
        LoadGround(R"(, {"name": "TargetA", "position": [)" + std::to_string(x) + R"(, 0.75, 80]},
                        {"name": "TargetB", "position": [)" +
                   std::to_string(x) + R"(, 0.75, -80]})");
        ArcadeAiVehicleController* a = AddKart("A", {x, 0.0f, -20.0f});
        ArcadeAiVehicleController* b = AddKart("B", {x + offset, 0.0f, 20.0f}, 180.0f);
        a->target = Engine().Find("TargetA");
        b->target = Engine().Find("TargetB");
        Steps(2);
        StartRace();
        float closest = 1e9f, fastest = 0.0f;
        for (int i = 0; i < 150; ++i) {
            Steps(1);
            closest = std::min(closest, glm::distance(a->rb->position(), b->rb->position()));
            fastest = std::max(fastest, Speed(*a));
        }
        EXPECT_GT(fastest, 15.0f) << "they met at speed";
        EXPECT_LT(closest, 1.6f) << "they met";
        EXPECT_GT(closest, 1.3f) << "the spheres (1.5 m across) overlapped";
    }
}

}  // namespace
}  // namespace tricircuit::testing
