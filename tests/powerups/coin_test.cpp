/*
 * Drives a kart's sphere through coin triggers in physics steps and follows the results to where
 * they show: the coin's own flag, its sprite and particles, the collected event, the HUD labels
 * and the profile on disk. The persistence manager carries the coins' flags between a scene and
 * the profile, keyed by coin id, so a coin must keep its id to be recognised. Tests that cross a
 * restart quit the engine first, since that puts the profile on disk, then set up a new engine and
 * physics world before loading a scene again.
 */
#include "powerups/coin.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>

#include "platform/physics/physics_fixture.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/text.hpp"
#include "playerdata/data_persistence_manager.hpp"
#include "playerdata/game_events_manager.hpp"
#include "powerups/coins_collected_text.hpp"
#include "powerups/death_count_text.hpp"
#include "support/game_fixture.hpp"

namespace tricircuit::testing {
namespace {

// A level with two coins on a line, the two counters, the player's kart (its drive sphere a child, as in
// the kart prefab) that drives along the line, and a rival in a lane beside it, close enough to touch the
// coin but not the player.
constexpr const char* kLevel = R"({"objects": [
    {"name": "Profiles", "components": [{"type": "DataPersistenceManager", "fileName": "profile.json",
        "initializeDataIfNull": true, "overrideSelectedProfileId": true, "testSelectedProfileId": "player"}]},
    {"name": "Events", "components": [{"type": "GameEventsManager"}]},
    {"name": "Coin", "position": [0, 0, 10], "components": [
        {"type": "Coin", "id": "3f2a9c4e-7b1d-4e8a-9c2f-1a2b3c4d5e6f"},
        {"type": "SphereCollider", "isTrigger": true, "radius": 1}],
     "children": [
        {"name": "Visual", "components": [{"type": "SpriteRenderer"}]},
        {"name": "Sparkle", "components": [{"type": "ParticleSystem", "looping": false, "burstCount": 20}]}]},
    {"name": "FarCoin", "position": [0, 0, 200], "components": [
        {"type": "Coin", "id": "9b8e7d6c-5a4b-4c3d-8e2f-0a1b2c3d4e5f"},
        {"type": "SphereCollider", "isTrigger": true, "radius": 1}],
     "children": [{"name": "Visual", "components": [{"type": "SpriteRenderer"}]}]},
    {"name": "Hud", "children": [
        {"name": "Coins", "components": [{"type": "Text"}, {"type": "CoinsCollectedText", "totalCoins": 2}]},
        {"name": "Deaths", "components": [{"type": "Text"}, {"type": "DeathCountText"}]}]},
    {"name": "Player", "tag": "Player", "children": [{"name": "Kart", "components": [
        {"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody", "useGravity": false}]}]},
    {"name": "Rival", "tag": "AI", "position": [1.2, 0, -20], "components": [
        {"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody", "useGravity": false}]}]})";

class CoinTest : public GameTest<PhysicsTest> {
protected:
    // Gives null for a path that names no object. Label and the tests use the result unchecked, so
    // the paths must match the names in the loaded scene.
    template <class T>
    T* On(const std::string& path) const {
        engine::GameObject* o = engine_->Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    std::string Label(const std::string& path) const { return On<engine::Text>(path)->text; }
    // Drives the kart along the line at 10 m/s for the given time.
    void Drive(float speed, float seconds) {
        // The velocity is set once, before the steps; a negative speed drives back along z. With a
        // step of 0.02 s, 2 s make 100 steps, and the cast drops any part step.
        On<engine::Rigidbody>("Player/Kart")->SetVelocity({0.0f, 0.0f, speed});
        Steps(static_cast<int>(seconds / Time().fixedDeltaTime));
    }
    int collectedEvents = 0;
};

TEST_F(CoinTest, AKartCollectsACoinOnceAndASecondContactChangesNothing) {
    ASSERT_TRUE(LoadText(kLevel));
    Steps(1);
    GameEventSubscription counter;
    counter.Subscribe(&GameEventsManager::onCoinCollected, [this] { ++collectedEvents; });
    Coin* coin = On<Coin>("Coin");
    EXPECT_FALSE(coin->isCollected());
    EXPECT_FALSE(On<engine::ParticleSystem>("Coin/Sparkle")->isPlaying()) << "the effect waits for the collection";
    EXPECT_EQ(Label("Hud/Coins"), "0 / 2");

    // From z = 0 to 20: the kart's sphere (radius 0.5) meets the coin's (radius 1, at z = 10) once
    // its centre reaches 8.5 and leaves it at 11.5. The drive back crosses the same trigger again.
    Drive(10.0f, 2.0f);
    EXPECT_TRUE(coin->isCollected());
    EXPECT_FALSE(On<engine::SpriteRenderer>("Coin/Visual")->enabled());
    EXPECT_GT(On<engine::ParticleSystem>("Coin/Sparkle")->particleCount(), 0);
    EXPECT_EQ(collectedEvents, 1);
    EXPECT_EQ(Label("Hud/Coins"), "1 / 2");

    Drive(-10.0f, 2.0f);
    EXPECT_EQ(collectedEvents, 1) << "the second contact raises nothing";
    EXPECT_EQ(On<CoinsCollectedText>("Hud/Coins")->count(), 1);
    EXPECT_FALSE(On<Coin>("FarCoin")->isCollected());
}

TEST_F(CoinTest, CollectedCoinsAndDeathsComeBackFromTheProfileAfterARestart) {
    ASSERT_TRUE(LoadText(kLevel));
    Drive(10.0f, 2.0f);
    GameEventsManager::instance()->PlayerDeath();
    GameEventsManager::instance()->PlayerDeath();
    Steps(1);
    EXPECT_EQ(Label("Hud/Deaths"), "2");
    Engine().Quit();

    Restart();
    // The engine is handed a bare pointer while the fixture owns the world. So the old world is
    // replaced only after Restart, and the new one is registered before the level with its
    // colliders is loaded.
    world = std::make_unique<engine::PhysicsWorld>();
    Engine().AddSubsystem(world.get());
    ASSERT_TRUE(LoadText(kLevel));
    Steps(1);
    EXPECT_TRUE(On<Coin>("Coin")->isCollected());
    EXPECT_FALSE(On<engine::SpriteRenderer>("Coin/Visual")->enabled());
    EXPECT_FALSE(On<Coin>("FarCoin")->isCollected()) << "a coin the profile knows as not collected";
    EXPECT_TRUE(On<engine::SpriteRenderer>("FarCoin/Visual")->enabled());
    EXPECT_EQ(Label("Hud/Coins"), "1 / 2");
    EXPECT_EQ(Label("Hud/Deaths"), "2");
    // The profile holds both coins of the level, FarCoin with the value false, so one collected of
    // two gives 50 percent.
    EXPECT_EQ(DataPersistenceManager::instance()->GetGameData()->GetPercentageComplete(), 50);
}

// The menu starts the profile manager; a race scene brings its own copy, two tracks of coins (the
// second switched off) and the counter.
constexpr const char* kMenu = R"({"objects": [
    {"name": "Profiles", "components": [{"type": "DataPersistenceManager", "fileName": "profile.json",
        "initializeDataIfNull": true, "overrideSelectedProfileId": true, "testSelectedProfileId": "player"}]},
    {"name": "Events", "components": [{"type": "GameEventsManager"}]}]})";
// The manager's file name and profile id match those in kMenu, so both scenes work on the same
// profile. The coin of Track2 has an id of its own, which lets the test mark it collected without
// touching Track1.
constexpr const char* kRace = R"({"objects": [
    {"name": "Profiles", "components": [{"type": "DataPersistenceManager", "fileName": "profile.json",
        "initializeDataIfNull": true, "overrideSelectedProfileId": true, "testSelectedProfileId": "player"}]},
    {"name": "Events", "components": [{"type": "GameEventsManager"}]},
    {"name": "Track1", "children": [
      {"name": "Coin", "position": [0, 0, 10], "components": [
          {"type": "Coin", "id": "3f2a9c4e-7b1d-4e8a-9c2f-1a2b3c4d5e6f"},
          {"type": "SphereCollider", "isTrigger": true, "radius": 1}],
       "children": [{"name": "Visual", "components": [{"type": "SpriteRenderer"}]}]},
      {"name": "FarCoin", "position": [0, 0, 200], "components": [
          {"type": "Coin", "id": "9b8e7d6c-5a4b-4c3d-8e2f-0a1b2c3d4e5f"},
          {"type": "SphereCollider", "isTrigger": true, "radius": 1}]}]},
    {"name": "Track2", "active": false, "children": [
      {"name": "Coin", "components": [{"type": "Coin", "id": "77777777-7b1d-4e8a-9c2f-1a2b3c4d5e6f"}]}]},
    {"name": "Hud", "children": [
        {"name": "Coins", "components": [{"type": "Text"}, {"type": "CoinsCollectedText", "totalCoins": 2}]}]},
    {"name": "Player", "tag": "Player", "children": [{"name": "Kart", "components": [
        {"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody", "useGravity": false}]}]},
    {"name": "Rival", "tag": "AI", "position": [1.2, 0, -20], "components": [
        {"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody", "useGravity": false}]}]})";

// A race entered from the menu: its coins join the manager that the menu started, a coin collected
// there reaches the disk when the game quits from the menu, and the next race shows it taken. The
// counter counts only the coins of the track in play, whatever else the profile holds.
TEST_F(CoinTest, CoinsOfALaterSceneAreSavedAndTheCounterCountsTheTrackInPlay) {
    const char* id = "3f2a9c4e-7b1d-4e8a-9c2f-1a2b3c4d5e6f";
    ASSERT_TRUE(LoadText(kMenu));
    Steps(1);
    ASSERT_TRUE(LoadText(kRace));
    Steps(1);
    // The race's own manager is the one destroyed, so the race's coins have to work with a manager
    // older than their scene.
    EXPECT_TRUE(
        engine::Log::Contains("Found more than one Data Persistence Manager in the scene. Destroying the newest one.",
                              engine::LogLevel::Info));
    ;
    EXPECT_EQ(Label("Hud/Coins"), "0 / 2");
    Drive(10.0f, 2.0f);
    ASSERT_TRUE(On<Coin>("Track1/Coin")->isCollected());
    EXPECT_EQ(Label("Hud/Coins"), "1 / 2");
    // The race's coin objects are gone by the time of Quit, so the coin's flag has to be in the
    // manager's profile before the menu replaces the race.
    ASSERT_TRUE(LoadText(kMenu));
    Steps(1);
    Engine().Quit();
    std::ifstream file(dataDir / "player" / "profile.json");
    const nlohmann::json saved = nlohmann::json::parse(file);
    const auto& keys = saved["coinsCollected"]["keys"];
    // The map is stored as two arrays in step with each other: the flag of the id at keys[2], say,
    // is values[2]. The position found in keys therefore picks the value.
    const auto at = std::find(keys.begin(), keys.end(), id);
    ASSERT_NE(at, keys.end()) << saved.dump();
    EXPECT_TRUE(saved["coinsCollected"]["values"][at - keys.begin()].get<bool>());

    Restart();
    world = std::make_unique<engine::PhysicsWorld>();
    Engine().AddSubsystem(world.get());
    ASSERT_TRUE(LoadText(kMenu));
    GameData* profile = DataPersistenceManager::instance()->GetGameData();
    ASSERT_NE(profile, nullptr);
    profile->coinsCollected.Add("77777777-7b1d-4e8a-9c2f-1a2b3c4d5e6f", true);  // the other track's
    // At least 41 ids now count as collected, these 40 and the coin from before the restart, yet
    // the counter below must show 1 of 2.
    for (int i = 0; i < 40; ++i) profile->coinsCollected.Add("elsewhere-" + std::to_string(i), true);
    Steps(1);
    ASSERT_TRUE(LoadText(kRace));
    Steps(1);
    EXPECT_TRUE(On<Coin>("Track1/Coin")->isCollected());
    EXPECT_FALSE(On<engine::SpriteRenderer>("Track1/Coin/Visual")->enabled());
    EXPECT_FALSE(On<Coin>("Track1/FarCoin")->isCollected());
    EXPECT_EQ(Label("Hud/Coins"), "1 / 2");
    // At 10 m/s for 20 s the kart covers 200 m; it touches FarCoin, at z = 200, from 198.5 on,
    // just before the drive ends.
    Drive(10.0f, 20.0f);
    EXPECT_EQ(Label("Hud/Coins"), "2 / 2");
}

TEST_F(CoinTest, ARivalDrivingThroughACoinLeavesItForThePlayer) {
    ASSERT_TRUE(LoadText(kLevel));
    Steps(1);
    // The rival's lane is 1.2 from the line: less than 1 + 0.5, so it touches the coin, but more
    // than 0.5 + 0.5, so it misses the player's kart. In 2 s at 20 m/s it runs from z = -20 to 20.
    On<engine::Rigidbody>("Rival")->SetVelocity({0.0f, 0.0f, 20.0f});
    Steps(static_cast<int>(2.0f / Time().fixedDeltaTime));
    ASSERT_GT(On<engine::Rigidbody>("Rival")->position().z, 12.0f) << "the rival passed the coin";
    EXPECT_FALSE(On<Coin>("Coin")->isCollected());
    EXPECT_TRUE(On<engine::SpriteRenderer>("Coin/Visual")->enabled());
    EXPECT_EQ(Label("Hud/Coins"), "0 / 2");
}

TEST_F(CoinTest, ACoinUnknownToTheProfileStaysUncollected) {
    ASSERT_TRUE(LoadText(kLevel));
    GameData data;
    data.coinsCollected.Add("someone-else", true);
    // An id missing from the data leaves the coin uncollected. Saving then adds the coin's own id
    // with false beside the foreign entry, which gives the 2; FarCoin is not asked to save.
    On<Coin>("Coin")->LoadData(data);
    EXPECT_FALSE(On<Coin>("Coin")->isCollected());
    On<Coin>("Coin")->SaveData(data);
    EXPECT_EQ(data.coinsCollected.size(), 2u);
    EXPECT_EQ(*data.coinsCollected.TryGetValue("3f2a9c4e-7b1d-4e8a-9c2f-1a2b3c4d5e6f"), false);
}

TEST_F(CoinTest, GeneratedIdsAreDistinctVersion4Guids) {
    ASSERT_TRUE(LoadText(kLevel));
    Coin* coin = On<Coin>("Coin");
    // The third group must begin with the version digit 4 and the fourth with 8, 9, a or b, whose
    // top two bits are 10, the variant of standard GUIDs.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(Engine().RunOperation(coin, "GenerateGuid"));
        EXPECT_TRUE(std::regex_match(coin->guid(), form)) << coin->guid();
        seen.insert(coin->guid());
    }
    EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
}  // namespace tricircuit::testing
