/*
 * Builds a race scene as JSON text and loads it into the test engine, so that tests can move karts
 * by hand and step frames. LoadRace writes the preferences, fills the scene text with the same
 * environment number, loads it and turns captured log lines above Info into test failures. The
 * other helpers reach into what was loaded, by object path or through a static instance, so they
 * need LoadRace first. A moved kart changes the standings only once frames run.
 */
#pragma once
// A small race scene without physics: a race controller, a level loader with one level and track, the
// standings over three waypoints on a straight, a checkpoint readout, two power-up slots and three karts
// (the player's car model and two rivals) that tests move by hand; the readout counts two more rivals.
#include <string>

#include <glm/glm.hpp>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "race/game_manager.hpp"
#include "race/level_manager.hpp"
#include "race/scps_manager.hpp"
#include "support/game_fixture.hpp"

namespace tricircuit::testing {

// Waypoints at z = 100, 200 and 300 (the lap line); karts start at the origin.
inline std::string RaceFixtureScene(int environment = 1, int staticLevel = 1) {
    // Both numbers are spliced into the JSON as bare digits: environment 1 and level 3 give
    // "envirType": 1 and "staticLevelNumber": 3, while the level's "Index" stays 1.
    const std::string env = std::to_string(environment), level = std::to_string(staticLevel);
    // Objects refer to each other by slash-separated path, so renaming or moving one means
    // changing every path that names it. The order of "Cars" matters too: with equal progress the
    // later entry ends up ahead, and RivalB then leads RivalA.
    return R"({"objects": [
  {"name": "Env", "components": [{"type": "EnvironmentType", "envirType": )" +
           env + R"(}]},
  {"name": "GameManager", "components": [{"type": "GameManager", "SelectedEnvir": "Env", "gameWinPanel": "Win",
      "pausePanel": "Pause", "posText": "Readout", "positionHolderUI": "Holder",
      "allPower": ["Slot0", "Slot1"],
      "leaderboards": [{"position": "Rows/P0", "name": "Rows/N0", "timeCompleted": "Rows/T0"}, {"position": "Rows/P1", "name": "Rows/N1"},
                       {"position": "Rows/P2", "name": "Rows/N2"}]}]},
  {"name": "Win", "active": false}, {"name": "Pause", "active": false},
  {"name": "Readout", "components": [{"type": "Text", "text": "3/5"}]},
  {"name": "Holder", "components": [{"type": "Text"}]},
  {"name": "Rows", "children": [
    {"name": "P0", "components": [{"type": "Text"}]}, {"name": "N0", "components": [{"type": "Text"}]},
    {"name": "T0", "components": [{"type": "Text"}]},
    {"name": "P1", "components": [{"type": "Text"}]}, {"name": "N1", "components": [{"type": "Text"}]},
    {"name": "P2", "components": [{"type": "Text"}]}, {"name": "N2", "components": [{"type": "Text"}]}]},
  {"name": "Slot0", "components": [{"type": "ItemUIHandler"}], "children": [
    {"name": "Icon", "active": false, "components": [{"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Timer", "components": [{"type": "Image"}]}]}]},
  {"name": "Slot1", "components": [{"type": "ItemUIHandler"}], "children": [
    {"name": "Icon", "active": false, "components": [{"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Timer", "components": [{"type": "Image"}]}]}]},
  {"name": "Loader", "components": [{"type": "LevelManager", "startPosition": ["Loader/L1/T"]}], "children": [
    {"name": "L1", "components": [{"type": "Level", "Index": 1, "staticLevelNumber": )" +
           level + R"(}], "children": [
      {"name": "T", "components": [{"type": "TrackLevel", "currentWaypoint": "Loader/L1/T/Circuit",
                                    "positionWaypointTrack": "Loader/L1/T/Standings"}], "children": [
        {"name": "Circuit", "components": [{"type": "WaypointCircuit"}],
         "children": [{"name": "c0", "position": [0, 0, 50]}, {"name": "c1", "position": [0, 0, 250]}]},
        {"name": "Standings", "active": false, "components": [{"type": "SCPSContainer",
            "wp": ["Loader/L1/T/Standings/W0", "Loader/L1/T/Standings/W1", "Loader/L1/T/Standings/W2"]}],
         "children": [{"name": "W0", "position": [0, 0, 100]}, {"name": "W1", "position": [0, 0, 200]},
                      {"name": "W2", "position": [0, 0, 300]}]}]}]}]},
  {"name": "Standings", "components": [{"type": "SCPSManager", "Cars": [{"Name": "You"},
      {"Name": "Blaze", "CarTransform": "RivalA"}, {"Name": "Viper", "CarTransform": "RivalB"}]}]},
  {"name": "CheckpointReadout", "components": [{"type": "RaceManager", "allCars": ["RivalA", "RivalB", "RivalC", "RivalD"]}]},
  {"name": "PlayerCar", "tag": "Player", "components": [{"type": "CarSelectionController", "carType": 2},
      {"type": "CarDataHolder", "carName": "You"}]},
  {"name": "RivalA", "tag": "AI", "components": [{"type": "CarDataHolder", "carName": "Blaze", "timeCompleted": "1:02"}]},
  {"name": "RivalB", "tag": "AI", "components": [{"type": "CarDataHolder", "carName": "Viper"}]},
  {"name": "RivalC", "tag": "AI", "components": [{"type": "CarDataHolder", "carName": "Nova"}]},
  {"name": "RivalD", "tag": "AI", "components": [{"type": "CarDataHolder", "carName": "Rex"}]}]})";
}

// SetUp does not load the scene. A test calls LoadRace itself, which leaves room to set
// preferences such as "Laps" beforehand.
class RaceFixture : public GameTest<> {
protected:
    void LoadRace(int environment = 1, int staticLevel = 1) {
        Engine().prefs.SetInt("IsTutorial", 0);
        Engine().prefs.SetInt("SelectedEnv", environment);
        const bool loaded = LoadText(RaceFixtureScene(environment, staticLevel));
        // Checked before the assertion below, which leaves this method at once on a failed load;
        // the captured lines may tell why it failed. ADD_FAILURE carries on, so one run reports
        // every such line.
        for (const auto& line : engine::Log::Captured())
            if (line.level != engine::LogLevel::Info) ADD_FAILURE() << line.text;
        // A failure here returns from LoadRace only; the calling test still runs on.
        ASSERT_TRUE(loaded);
    }
    engine::GameObject* Object(const std::string& path) { return Engine().activeScene()->Find(path); }
    // Replaces the whole position: y becomes 0, and so does x unless given. The waypoints lie
    // along z, so Put("PlayerCar", 200) stands the kart right on W1.
    void Put(const std::string& kart, float z, float x = 0.0f) { Object(kart)->transform.SetPosition({x, 0.0f, z}); }
    // This is the root object with the SCPSManager, not the one of the same name under the track,
    // which holds the waypoints.
    SCPSManager& Standings() { return *Object("Standings")->GetComponent<SCPSManager>(); }
    GameManager& Race() { return *GameManager::instance; }
};

}  // namespace tricircuit::testing
