/*
 * Tests how the level manager picks a level and track from stored preferences, collects waypoints,
 * runs the start countdown and moves on to the next level. Most tests write preferences first and
 * then load a small JSON scene, because the choice is made during the load and can be checked
 * before any frame runs. Frames or seconds are then stepped to drive the countdown and the reload.
 * The fixture's helpers look up the current manager and scene on each call, so they need a loaded
 * scene.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"
#include "playerdata/pref_keys.hpp"
#include "race/game_manager.hpp"
#include "race/level_manager.hpp"
#include "support/engine_fixture.hpp"
#include "support/game_fixture.hpp"

namespace tricircuit::testing {
namespace {

// Two levels; level 2 holds two tracks. The circuit of track B has a grandchild that is not a waypoint.
constexpr const char* kRaceScene = R"({"objects": [
  {"name": "GameManager", "components": [{"type": "GameManager", "gameplayPanel": "Panel",
      "tutorial": "Tutorial", "pauseButton": "Pause"}]},
  {"name": "Panel", "active": false}, {"name": "Tutorial", "active": false},
  {"name": "Pause", "components": [{"type": "Button"}]},
  {"name": "Count", "components": [{"type": "Text"}]}, {"name": "LevelNo", "components": [{"type": "Text"}]},
  {"name": "Cam", "active": false},
  {"name": "Loader", "components": [{"type": "LevelManager", "startPosition": ["Loader/L1/A", "Loader/L2/B", "Loader/L2/C"],
      "countDownText": "Count", "levelNoText": "LevelNo", "mainCamera": "Cam"}],
   "children": [
    {"name": "L1", "components": [{"type": "Level", "Index": 1, "introCam": "Loader/L1/Intro", "pathDistance": 400}],
     "children": [{"name": "Intro"},
       {"name": "A", "components": [{"type": "TrackLevel", "currentWaypoint": "Loader/L1/A/Circuit"}],
        "children": [{"name": "Circuit", "active": false, "components": [{"type": "WaypointCircuit"}],
                      "children": [{"name": "a0"}, {"name": "a1"}]}]}]},
    {"name": "L2", "components": [{"type": "Level", "Index": 2, "pathDistance": 650}],
     "children": [
       {"name": "B", "components": [{"type": "TrackLevel", "currentWaypoint": "Loader/L2/B/Circuit"}],
        "children": [{"name": "Circuit", "components": [{"type": "WaypointCircuit"}],
                      "children": [{"name": "b0", "children": [{"name": "nested"}]}, {"name": "b1"}, {"name": "b2"}]}]},
       {"name": "C", "components": [{"type": "TrackLevel", "currentWaypoint": "Loader/L2/C/Circuit"}],
        "children": [{"name": "Circuit", "components": [{"type": "WaypointCircuit"}], "children": [{"name": "c0"}]}]}]}]}]})";

class LevelManagerTest : public GameTest<EngineTest> {
protected:
    LevelManager& Loader() { return *LevelManager::Instance; }
    std::string CountText() { return Engine().activeScene()->Find("Count")->GetComponent<engine::Text>()->text; }
    bool CountShown() { return Engine().activeScene()->Find("Count")->activeSelf(); }
    std::vector<std::string> WaypointNames() {
        std::vector<std::string> names;
        for (auto* w : Loader().currentLevel->waypoints) names.push_back(w->name);
        return names;
    }
};

// No preference is written here, so the load sees an empty store and takes the tutorial path; the
// other tests that need a normal race set IsTutorial to 0 first.
TEST_F(LevelManagerTest, FirstStartRunsTheTutorialLevelWithItsFirstCircuit) {
    ASSERT_TRUE(LoadText(kRaceScene));
    ASSERT_NE(LevelManager::Instance, nullptr);
    EXPECT_EQ(Loader().currentLevel->Index, 1);
    EXPECT_EQ(WaypointNames(), (std::vector<std::string>{"a0", "a1"}));
    // This circuit is the one marked inactive in the scene text, so finding it active shows that
    // the load switched it on.
    EXPECT_TRUE(Engine().activeScene()->Find("Loader/L1/A/Circuit")->activeSelf()) << "the circuit is switched on";
    EXPECT_FALSE(Engine().activeScene()->Find("Loader/L2")->activeSelf());
    EXPECT_EQ(GameManager::instance->currentWaypointCircuit, Engine().activeScene()->Find("Loader/L1/A/Circuit"));
    EXPECT_EQ(Engine().activeScene()->Find("LevelNo")->GetComponent<engine::Text>()->text, "LEVEL: 1");
    Frames(1);
    EXPECT_EQ(Loader().GetTrackLength(), 0.0f) << "the tutorial race has no track length";
    EXPECT_EQ(Loader().levelCounter, 0);
    // Four seconds cover the three-second countdown and the few frames before it.
    Seconds(4);
    EXPECT_TRUE(Loader().IsLevelStarted());
    EXPECT_TRUE(Engine().activeScene()->Find("Tutorial")->activeSelf());
    EXPECT_FALSE(Engine().activeScene()->Find("Pause")->GetComponent<engine::Button>()->interactable);
    EXPECT_FALSE(Engine().activeScene()->Find("Panel")->activeSelf());
}

// One row of the track selection test: what is stored before the load, and the track and level
// that must come out of it.
struct TrackCase {
    const char* trackLevel;  // stored "TrackLevel1", or nullptr for absent
    int selectedLvlBefore;
    const char* track;
    int level;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a failing
// case in words instead of raw bytes.
void PrintTo(const TrackCase& c, std::ostream* os) {
    *os << "stored " << (c.trackLevel ? c.trackLevel : "nothing") << ", level before " << c.selectedLvlBefore
        << ": track " << c.track << ", level " << c.level;
}

class TrackSelection : public LevelManagerTest, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(TrackSelection, ActivatesTheStoredTrackAndWritesItsLevel) {
    const TrackCase& c = GetParam();
    Engine().prefs.SetInt(PrefKeys::IsTutorial, 0);
    Engine().prefs.SetInt(PrefKeys::SelectedEnv, 1);
    // In each case this old value differs from the expected level, so the check after the load can
    // pass only if the load rewrote it.
    Engine().prefs.SetInt(PrefKeys::SelectedLvl, c.selectedLvlBefore);
    Engine().prefs.SetInt(PrefKeys::LevelCounter, 7);
    // The key's number matches the SelectedEnv value of 1 stored above. With nullptr the key is
    // left unwritten, which tests the default.
    if (c.trackLevel) Engine().prefs.SetInt(PrefKeys::TrackLevel(1), std::stoi(c.trackLevel));
    ASSERT_TRUE(LoadText(kRaceScene));
    EXPECT_EQ(Engine().prefs.GetInt(PrefKeys::SelectedLvl), c.level);
    EXPECT_EQ(Loader().currentLevel->Index, c.level);
    // Level 1 holds track A, level 2 tracks B and C: the stored track is the one switched on.
    const std::vector<const char*> tracks =
        c.level == 1 ? std::vector<const char*>{"A"} : std::vector<const char*>{"B", "C"};
    for (const char* t : tracks) {
        const std::string path = std::string(c.level == 1 ? "Loader/L1/" : "Loader/L2/") + t;
        const engine::GameObject* o = Engine().activeScene()->Find(path);
        ASSERT_NE(o, nullptr) << path;
        EXPECT_EQ(o->activeSelf(), std::string(t) == c.track) << t;
    }
    EXPECT_EQ(Loader().levelCounter, 7);
    Frames(1);
    EXPECT_EQ(Loader().GetTrackLength(), c.level == 1 ? 400.0f : 650.0f);
}

// The stored number is a zero-based index into startPosition, which lists A, B, C: 1 gives B and 2
// gives C, both in level 2. An index past the end, such as 17, falls back to track A in level 1,
// as does a missing entry.
INSTANTIATE_TEST_SUITE_P(Stored, TrackSelection,
                         ::testing::Values(TrackCase{nullptr, 3, "A", 1}, TrackCase{"1", 1, "B", 2},
                                           TrackCase{"2", 9, "C", 2}, TrackCase{"17", 2, "A", 1}),
                         [](const ::testing::TestParamInfo<TrackCase>& info) {
                             // GoogleTest needs unique names made of letters and digits, so the
                             // absent value becomes "StoredNothing" beside names such as
                             // "Stored17".
                             return std::string("Stored") + (info.param.trackLevel ? info.param.trackLevel : "Nothing");
                         });

TEST_F(LevelManagerTest, WaypointsAreTheDirectChildrenInOrder) {
    Engine().prefs.SetInt(PrefKeys::IsTutorial, 0);
    Engine().prefs.SetInt(PrefKeys::TrackLevel(0), 1);
    ASSERT_TRUE(LoadText(kRaceScene));
    // Index 1 selects track B. Its b0 has a child called "nested", which must not appear in the
    // list.
    EXPECT_EQ(WaypointNames(), (std::vector<std::string>{"b0", "b1", "b2"}));
}

TEST_F(LevelManagerTest, CountdownShowsThreeTwoOneForOneGameSecondEachThenGoAndHoldsOnPause) {
    Engine().prefs.SetInt(PrefKeys::IsTutorial, 0);
    ASSERT_TRUE(LoadText(kRaceScene));
    Frames(1);
    EXPECT_FALSE(CountShown()) << "hidden before the start routine";
    EXPECT_TRUE(Engine().activeScene()->Find("Loader/L1/Intro")->activeSelf());
    // Frame 2 runs the delayed StartLevel, frame 3 resumes after the zero real-time wait.
    Frames(2);
    EXPECT_FALSE(Engine().activeScene()->Find("Loader/L1/Intro")->activeSelf());
    EXPECT_TRUE(Engine().activeScene()->Find("Cam")->activeSelf());
    ASSERT_TRUE(CountShown());
    std::vector<std::string> shown{CountText()};
    // Game time is noted as "3" appears. The frozen frames that follow add nothing to it, so the
    // difference measured at the start signal is still three seconds.
    const double begin = Time().time;
    Time().timeScale = 0.0f;
    // At 1/60 s a frame this is five seconds of real time, longer than the whole countdown, so a
    // countdown on real time would have moved on.
    Frames(300);
    EXPECT_EQ(CountText(), "3") << "a pause holds the countdown";
    Time().timeScale = 1.0f;
    double startedAt = -1;
    // The limit of 400 frames, over six seconds, ends the loop if the race never starts; startedAt
    // then stays at -1 and the timing check fails.
    for (int i = 0; i < 400 && startedAt < 0; ++i) {
        Frames(1);
        // A text is recorded only when it differs from the last one, so the list holds the
        // sequence of texts and not one entry per frame.
        if (CountShown() && CountText() != shown.back()) shown.push_back(CountText());
        if (Loader().IsLevelStarted()) {
            startedAt = Time().time;
            EXPECT_EQ(CountText(), "GO!") << "\"1\" gives way to \"GO!\" in the step that starts the race";
        }
        EXPECT_TRUE(CountShown());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "GO!"}));
    // The race can start only on a frame boundary, hence the tolerance of one frame plus rounding.
    EXPECT_NEAR(startedAt - begin, 3.0, 1.0 / 60.0 + 1e-6);
    EXPECT_TRUE(Engine().activeScene()->Find("Panel")->activeSelf());
    // "GO!" stands for 0.8 s, then the countdown is gone.
    Seconds(0.75);
    EXPECT_TRUE(CountShown());
    // The total is now 0.85 s, just past the 0.8 s limit, while the check before it stood at 0.75
    // s.
    Seconds(0.1);
    EXPECT_FALSE(CountShown());
}

TEST_F(LevelManagerTest, OnNextOnTheLastLevelWritesOneAndReloads) {
    Engine().prefs.SetInt(PrefKeys::IsTutorial, 0);
    Engine().prefs.SetInt(PrefKeys::TrackLevel(0), 2);
    ASSERT_TRUE(LoadAsset("Desert"));
    Frames(1);
    // Level 3 is the last, so OnNext wraps the stored level to 1; from level 2 it stores 3.
    LevelManager::Instance->LoadLevel(3);
    LevelManager::Instance->OnNext();
    EXPECT_EQ(Engine().prefs.GetInt(PrefKeys::CurrentLevel), 1);
    LevelManager::Instance->LoadLevel(2);
    LevelManager::Instance->OnNext();
    EXPECT_EQ(Engine().prefs.GetInt(PrefKeys::CurrentLevel), 3);
    // The screen darkens for a second of real time, then the scene loads again.
    const LevelManager* before = LevelManager::Instance;
    // The reload replaces the manager, so a changed Instance marks its end; the old pointer is
    // only compared, as its object may be gone. The loop gives up after 120 frames, and the check
    // below allows three frames either side of one second.
    int frames = 0;
    while (LevelManager::Instance == before && frames++ < 120) Frames(1);
    EXPECT_NEAR(frames / 60.0, 1.0, 0.05);
    EXPECT_EQ(Engine().activeScene()->name, "Desert");
    ASSERT_NE(LevelManager::Instance, nullptr);
    EXPECT_FALSE(LevelManager::Instance->IsLevelStarted()) << "the reload starts the race over";
}

TEST_F(LevelManagerTest, MissingLevelIndexSwitchesNothingOn) {
    ASSERT_TRUE(LoadText(kRaceScene));
    Level* before = Loader().currentLevel;
    // No level in the scene has index 42, so the current level and its label must stay as the load
    // left them.
    Loader().LoadLevel(42);
    EXPECT_EQ(Loader().currentLevel, before);
    EXPECT_EQ(Engine().activeScene()->Find("LevelNo")->GetComponent<engine::Text>()->text, "LEVEL: 1");
}

}  // namespace
}  // namespace tricircuit::testing
