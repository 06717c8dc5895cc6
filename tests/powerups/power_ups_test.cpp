// The power-up kinds in flight and at work: rockets on slopes, in the air, against walls and over time;
// the spring trap; boosters; an AI kart's pickups and firing.
#include <gtest/gtest.h>

#include <cmath>

#include "powerups/booster.hpp"
#include "powerups/rocket.hpp"
#include "powerups/spring.hpp"
#include "vehicles/ai_kart_fixture.hpp"

namespace tricircuit::testing {
namespace {

class PowerUpTest : public AiKartTest {
protected:
    // The callback is shared state, and tests store lambdas in it that refer to a local counter.
    // It is cleared before the base teardown so that a power-up ending there cannot call into a
    // test that has returned.
    void TearDown() override {
        PowerUpEffects::releasePlayerSlot = nullptr;
        AiKartTest::TearDown();
    }
    // A power-up object from its prefab, switched on at a place of its own (no kart).
    template <class T>
    T* Spawn(const std::string& prefab, const glm::vec3& at) {
        engine::GameObject* o = Engine().InstantiatePrefab("powerups/" + prefab);
        EXPECT_NE(o, nullptr);
        o->transform.localPosition = at;
        o->SetActive(true);
        return o->GetComponent<T>();
    }
};

TEST_F(PowerUpTest, ARocketOnASlopeTakesTheSlopesNormalAsUpUntilItLeavesTheGround) {
    // A 20-degree ramp on the road layer, its surface through the origin.
    LoadGround(R"(, {"name": "Ramp", "layer": 6, "rotation": [-20, 0, 0], "children": [
        {"name": "Slab", "layer": 6, "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [10, 1, 30]}]}]})");
    const glm::quat ramp = engine::QuatFromEuler({-20, 0, 0});
    const glm::vec3 normal = ramp * glm::vec3(0, 1, 0);
    // Over the half of the ramp that stands above the flat ground.
    glm::vec3 start = ramp * glm::vec3(0.0f, 1.0f, 8.0f);
    // Turned one way, the point 8 m along the ramp and 1 m above it has the height 0.94 + 2.74 =
    // 3.68; turned the other way, 0.94 - 2.74 = -1.80, below the flat ground. The check picks the
    // raised end whichever way the angle turns.
    if (start.y < 1.0f) start = ramp * glm::vec3(0.0f, 1.0f, -8.0f);
    Rocket* rocket = Spawn<Rocket>("rocket", start);
    // With no target speed the rocket can settle over the slab instead of driving off its end.
    rocket->targetSpeed = 0.0f;
    Steps(1);
    rocket->EnablePower();
    bool sawGround = false;
    for (int step = 0; step < 100 && !sawGround; ++step) {
        Steps(1);
        sawGround = rocket->isGrounded();
    }
    ASSERT_TRUE(sawGround);
    Steps(1);
    // The dot product of two unit vectors is 1 only when they point the same way. World up would
    // give cos 20 degrees, about 0.94, far outside the tolerance.
    EXPECT_NEAR(glm::dot(rocket->gravityDirection(), normal), 1.0f, 1e-3f);
    // Lifted well clear of the ramp, the ray misses and up is world up again.
    rocket->gameObject()->GetComponent<engine::Rigidbody>()->SetPosition({0.0f, 40.0f, -5.0f});
    Steps(1);
    EXPECT_FALSE(rocket->isGrounded());
    EXPECT_NEAR(glm::dot(rocket->gravityDirection(), glm::vec3(0, 1, 0)), 1.0f, 1e-5f);
}

TEST_F(PowerUpTest, ARocketFallingFasterThanTwentyIsBrakedByTenTimesTheExcess) {
    LoadGround();
    Rocket* rocket = Spawn<Rocket>("rocket", {0.0f, 300.0f, 0.0f});
    Steps(1);
    rocket->EnablePower();
    auto* body = rocket->gameObject()->GetComponent<engine::Rigidbody>();
    ASSERT_EQ(Time().fixedDeltaTime, 0.02f);
    Steps(1);
    // One step of -10 m/s^2 of its own gravity; at 30 m/s also 10 x the 10 m/s excess over 20, upward.
    const struct { float fall, after; } cases[] = {{15.0f, -15.2f}, {30.0f, -28.2f}};
    // With a step of 0.02 s, gravity adds 10 x 0.02 = 0.2 m/s downward, so 15 becomes 15.2. At 30
    // the brake also takes off 10 x 10 x 0.02 = 2, which leaves 28.2. The speed is set anew for
    // each case, so the first does not affect the second.
    for (const auto& c : cases) {
        body->SetVelocity({0.0f, -c.fall, 0.0f});
        Steps(1);
        EXPECT_NEAR(body->velocity().y, c.after, 0.05f) << "falling at " << c.fall;
    }
}

TEST_F(PowerUpTest, ARocketThatHitsNothingIsGoneSixSecondsOfGameTimeLaterAndAPauseHoldsThatTime) {
    LoadGround();
    Rocket* rocket = Spawn<Rocket>("rocket", {0.0f, 1.0f, 0.0f});
    int released = 0;
    PowerUpEffects::releasePlayerSlot = [&released] { ++released; };
    Steps(1);
    rocket->EnablePower();
    Seconds(5.9, Time().fixedDeltaTime);
    ASSERT_TRUE(Engine().IsAlive(rocket));
    // Seconds keeps running frames while the time scale is 0. The rocket has used 5.9 s of its 6;
    // counting the pause would make 8.9 and end it, while the 0.2 s afterwards bring it to 6.1.
    Time().timeScale = 0.0f;
    Seconds(3.0, Time().fixedDeltaTime);
    EXPECT_TRUE(Engine().IsAlive(rocket)) << "paused time does not count";
    Time().timeScale = 1.0f;
    Seconds(0.2, Time().fixedDeltaTime);
    EXPECT_FALSE(Engine().IsAlive(rocket));
    EXPECT_EQ(released, 1) << "the player's slot is freed when the rocket ends";
}

TEST_F(PowerUpTest, AHitOnAWallFreesTheSlotAtOnceAndExplodes) {
    LoadGround(R"(, {"name": "Wall", "layer": 11, "position": [0, 1, 25],
        "components": [{"type": "BoxCollider", "size": [20, 4, 1]}]})");
    Rocket* rocket = Spawn<Rocket>("rocket", {0.0f, 0.5f, 0.0f});
    int released = 0;
    PowerUpEffects::releasePlayerSlot = [&released] { ++released; };
    Steps(1);
    rocket->EnablePower();
    double seconds = 0.0;
    // The limit of 6 s makes a rocket that never hits fail the checks below instead of looping
    // forever.
    while (released == 0 && seconds < 6.0) {
        Steps(1);
        seconds += Time().fixedDeltaTime;
    }
    EXPECT_EQ(released, 1);
    EXPECT_LT(seconds, 2.0) << "freed on the hit, not at the end of the rocket's time";
    EXPECT_FALSE(rocket->flying());
    EXPECT_FALSE(rocket->gameObject()->GetChild(0)->activeSelf()) << "the rocket's body is hidden";
    EXPECT_TRUE(rocket->hitEffect->gameObject()->activeInHierarchy());
    // The hit came within 2 s, so this wait ends by about 4.1 s of flight: the object goes because
    // of the hit, not its 6 s lifetime. Its removal must not free the slot a second time.
    Seconds(2.1, Time().fixedDeltaTime);
    EXPECT_FALSE(Engine().IsAlive(rocket));
    EXPECT_EQ(released, 1);
}

TEST_F(PowerUpTest, ASpringPlantsOnTheRoadAndLaunchesItsOwnKart) {
    LoadGround(R"(, {"name": "Hold", "position": [0, 0.75, 3]})");
    ArcadeAiVehicleController* kart = AddKart("Rival", {0, 0, 0});
    kart->target = Engine().Find("Hold");
    Steps(2);
    StartRace();
    Spring* spring = kart->gameObject()->Find("PowerUps/Spring")->GetComponent<Spring>();
    spring->gameObject()->SetActive(true);
    spring->EnablePower();
    Seconds(1.0, Time().fixedDeltaTime);
    ASSERT_TRUE(spring->planted());
    EXPECT_EQ(spring->gameObject()->parent(), nullptr);
    // Back the kart into its own spring.
    const glm::vec3 at = spring->transform().position();
    // The kart starts 3 m ahead of the spring and backs up at 6 m/s, so the 50 steps, 1 s in all,
    // are enough to cross it.
    kart->rb->SetPosition({at.x, 0.75f, at.z + 3.0f});
    float sideways = 0.0f;
    for (int step = 0; step < 50; ++step) {
        // The upward speed is kept so that the launch is not cancelled, but x is set back to 0
        // before each step. What is read after the step is therefore that step's own push, and the
        // largest is kept.
        kart->rb->SetVelocity({0.0f, kart->rb->velocity().y, -6.0f});
        Steps(1);
        sideways = std::max(sideways, kart->rb->velocity().x);
    }
    EXPECT_GT(sideways, 0.3f) << "the launch pushes along +x as well as up";
    // The 1 s before, the 50 steps of backing and these 5.5 s make about 7.5 s since EnablePower,
    // past the 6 s after which the spring returns.
    Seconds(5.5, Time().fixedDeltaTime);
    EXPECT_EQ(spring->gameObject()->parent(), kart->gameObject()) << "back on the kart after 6 s";
    EXPECT_FALSE(spring->gameObject()->activeSelf());
}

TEST_F(PowerUpTest, AfterAnyBoosterTheKartsBoostVelocityIs095) {
    LoadGround(R"(, {"name": "Hold", "position": [0, 0.75, 3]})");
    ArcadeAiVehicleController* kart = AddKart("Rival", {0, 0, 0});
    kart->target = Engine().Find("Hold");
    Steps(2);
    for (const char* name : {"Booster", "BoosterFireWork"}) {
        SCOPED_TRACE(name);
        // The value 2.0 differs from both 1.1 and 0.95, so it shows that the booster sets each of
        // them, and that the end does not restore what was there before. The second booster runs
        // on the same kart, hence the reset in each round.
        kart->carAttributes->boostVelocity = 2.0f;
        kart->carAttributes->isdestructible = false;
        auto* booster = kart->gameObject()->Find(std::string("PowerUps/") + name)->GetComponent<Booster>();
        booster->gameObject()->SetActive(true);
        booster->EnablePower();
        Steps(1);
        EXPECT_FLOAT_EQ(kart->carAttributes->boostVelocity, 1.1f);
        EXPECT_TRUE(kart->carAttributes->isBooster);
        EXPECT_EQ(kart->carAttributes->isdestructible, booster->isDestructible);
        EXPECT_TRUE(kart->carAttributes->Boosters[0]->activeSelf());
        Seconds(6.1, Time().fixedDeltaTime);
        EXPECT_FLOAT_EQ(kart->carAttributes->boostVelocity, 0.95f);
        EXPECT_FALSE(kart->carAttributes->isBooster);
        EXPECT_FALSE(kart->carAttributes->isdestructible);
        EXPECT_FALSE(kart->carAttributes->Boosters[0]->activeSelf());
        EXPECT_FALSE(booster->gameObject()->activeSelf());
    }
}

TEST_F(PowerUpTest, AtItsPowerUpCapAnAiKartStillStartsAFiringRoutineThatFindsNothing) {
    // Two boxes on the kart's way, passed within a second of each other.
    LoadGround(R"(, {"name": "Box1", "tag": "PowerUp", "position": [0, 0.8, 6],
        "components": [{"type": "BoxCollider", "size": [6, 2, 1], "isTrigger": true}]},
        {"name": "Box2", "tag": "PowerUp", "position": [0, 0.8, 14],
        "components": [{"type": "BoxCollider", "size": [6, 2, 1], "isTrigger": true}]},
        {"name": "Far", "position": [0, 0.75, 400]})");
    ArcadeAiVehicleController* kart = AddKart("Rival", {0, 0, 0});
    kart->target = Engine().Find("Far");
    // With room for one power, the second box is still taken but adds nothing to the list, so the
    // size stays 1 while two firing routines are under way.
    kart->maxPowerCount = 1;
    engine::GameObject* box1 = Engine().Find("Box1");
    engine::GameObject* box2 = Engine().Find("Box2");
    Steps(2);
    StartRace();
    Seconds(2.5, Time().fixedDeltaTime);
    EXPECT_FALSE(box2->activeSelf()) << "both boxes are taken";
    EXPECT_EQ(kart->activatedPowersValue().size(), 1u);
    EXPECT_EQ(kart->currentPowerIndexValue(), 1);
    Seconds(3.0, Time().fixedDeltaTime);
    EXPECT_TRUE(box1->activeSelf()) << "a box is back 3 s after it was taken";
    EXPECT_EQ(kart->powerupsFired(), 1);
    EXPECT_EQ(kart->currentPowerIndexValue(), 0);
    // By now 7.5 s have passed since the start of the race, time for the second routine to run as
    // well; the count of 1 shows that it fired nothing.
    Seconds(2.0, Time().fixedDeltaTime);
    EXPECT_EQ(kart->powerupsFired(), 1) << "the second routine found the list empty";
}

}  // namespace
}  // namespace tricircuit::testing
