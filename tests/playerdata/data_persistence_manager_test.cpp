/*
 * Loads small scenes holding a DataPersistenceManager and checks which participants it calls, what
 * profile it keeps in memory and what reaches the disk. A recorder component copies its count out
 * of the profile on load and back into it on save, and notes each call in a journal shared by the
 * whole process. A typical test loads a scene, changes the recorder or the profile, saves, and
 * then compares log, journal and files. Where a value must be shown to come from disk, the engine
 * is restarted before the scene is loaded again.
 */
#include "playerdata/data_persistence_manager.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/fields.hpp"
#include "platform/storage/atomic_file.hpp"
#include "playerdata/i_data_persistence.hpp"
#include "playerdata/profile_json.hpp"
#include "support/engine_fixture.hpp"
#include "support/game_fixture.hpp"

namespace tricircuit::testing {
namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;

// One list serves the recorders of every scene, so the order of calls can be compared across
// objects and across scene loads. Being static it outlives a test, so the fixture empties it, and
// tests clear it again before the step they want to observe.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// A participant that keeps a death count in the profile and records when it is called.
class ProfileRecorder : public engine::Component, public IDataPersistence {
public:
    // Can be preset from scene text through DeclareFields, but LoadData replaces that preset with
    // the profile's count.
    int deaths = 0;
    void LoadData(const GameData& data) override {
        deaths = data.deathCount;
        Journal().push_back(gameObject()->name + ":Load");
    }
    // Overwrites the profile's count without adding to it, so with several recorders in a scene
    // the last one called decides the saved number.
    void SaveData(GameData& data) override {
        data.deathCount = deaths;
        Journal().push_back(gameObject()->name + ":Save");
    }
    void DeclareFields(engine::FieldSet& f) override { f("deaths", deaths); }
};

// Both arguments are raw JSON fragments without a leading comma: settings adds members to the
// manager component, more adds objects after the manager. The commas are inserted here just for
// fragments that are not empty, so ManagerScene("") ends in "profile.json"}]}]} and still parses.
std::string ManagerScene(const std::string& settings, const std::string& more = "") {
    return R"({"objects": [{"name": "Manager", "components": [{"type": "DataPersistenceManager", "fileName": "profile.json")" +
           (settings.empty() ? "" : ", " + settings) + "}]}" + (more.empty() ? "" : ", " + more) + "]}";
}

class DataPersistenceManagerTest : public GameTest<EngineTest> {
protected:
    // Scene text names the recorder by this string, so it has to be registered before a test loads
    // a scene.
    void SetUp() override {
        registry.Add<ProfileRecorder>("ProfileRecorder");
        EngineTest::SetUp();
        Journal().clear();
    }
    DataPersistenceManager* Manager() const { return DataPersistenceManager::instance(); }
    fs::path ProfileFile(const std::string& id) const { return dataDir / id / "profile.json"; }
    // Searches the active scene, so after a second scene load it finds the new participants. The
    // result is null when no object has that path.
    ProfileRecorder* RecorderAt(const std::string& path) const {
        engine::GameObject* o = engine_->activeScene()->Find(path);
        return o ? o->GetComponent<ProfileRecorder>() : nullptr;
    }
};

TEST_F(DataPersistenceManagerTest, WithoutProfileOrSettingsNothingIsLoadedOrSaved) {
    ASSERT_TRUE(LoadText(ManagerScene("")));
    ASSERT_NE(Manager(), nullptr);
    EXPECT_FALSE(Manager()->HasGameData());
    EXPECT_EQ(Manager()->selectedProfileId(), "");
    EXPECT_TRUE(
        Log::Contains("No data was found. A New Game needs to be started before data can be loaded.", LogLevel::Info));
    Manager()->SaveGame();
    EXPECT_TRUE(Log::Contains("No data was found. A New Game needs to be started before data can be saved.",
                              LogLevel::Warning));
    // A new profile without a selected identifier stays in memory.
    Manager()->NewGame();
    Manager()->SaveGame();
    // This form of is_empty throws for a path that does not exist, so the check also needs dataDir
    // itself to be present.
    EXPECT_TRUE(fs::is_empty(dataDir) || !fs::exists(dataDir / "test"));
}

// The settings come from the prefab here, not from ManagerScene, which is why the identifier is
// "player" and not the "test" seen elsewhere.
TEST_F(DataPersistenceManagerTest, ShippedSettingsGiveTheGarageAProfileOnAFreshInstallAndKeepIt) {
    ASSERT_TRUE(LoadText(R"({"objects": [{"prefab": "data_persistence_manager"},
        {"name": "Counter", "components": [{"type": "ProfileRecorder"}]}]})"));
    ASSERT_NE(Manager(), nullptr);
    EXPECT_TRUE(Manager()->HasGameData()) << "a loaded or new profile before the first frame";
    EXPECT_EQ(Manager()->selectedProfileId(), "player");
    EXPECT_TRUE(Log::Contains("Overrode selected profile id with test id: player", LogLevel::Warning));
    // The two changes take different routes: the count reaches the profile through SaveData, the
    // car is put straight into the profile in memory. No SaveGame call follows, so shutting the
    // engine down has to write both.
    RecorderAt("Counter")->deaths = 4;
    SelrializableCarData car;
    car.ID = 5;
    Manager()->GetGameData()->playerAttributesData.selrializableCarData.push_back(car);
    Engine().Quit();
    ASSERT_TRUE(fs::exists(ProfileFile("player")));
    ASSERT_TRUE(fs::exists(ProfileFile("player").string() + ".bak"));

    Restart();
    Journal().clear();
    ASSERT_TRUE(LoadText(R"({"objects": [{"prefab": "data_persistence_manager"},
        {"name": "Counter", "components": [{"type": "ProfileRecorder"}]}]})"));
    // The scene text gives no count and a recorder starts at 0, so 4 can come only from the saved
    // profile.
    EXPECT_EQ(RecorderAt("Counter")->deaths, 4);
    ASSERT_EQ(Manager()->GetGameData()->playerAttributesData.selrializableCarData.size(), 1u);
    EXPECT_EQ(Manager()->GetGameData()->playerAttributesData.selrializableCarData[0].ID, 5);
    // The local mark makes the stored 64-bit number negative, so the sign is enough to tell the
    // form.
    EXPECT_LT(Manager()->GetGameData()->lastUpdated, 0) << "saved in the local tick form";
}

// B is not switched off itself but sits under an inactive parent, so the search for participants
// has to go down into inactive branches. The expected order is that of the objects in the scene
// text.
TEST_F(DataPersistenceManagerTest, ParticipantsInactiveOnesIncludedAreCalledInSceneOrder) {
    ASSERT_TRUE(LoadText(ManagerScene(R"("initializeDataIfNull": true, "overrideSelectedProfileId": true)",
                                      R"({"name": "A", "components": [{"type": "ProfileRecorder"}]},
                                         {"name": "Off", "active": false, "children": [
                                             {"name": "B", "components": [{"type": "ProfileRecorder"}]}]})")));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A:Load", "B:Load"}));
    Journal().clear();
    Manager()->SaveGame();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A:Save", "B:Save"}));
    // The settings ask for an override without naming an identifier, and the profile then lands
    // under "test".
    EXPECT_TRUE(fs::exists(ProfileFile("test")));
}

// The first manager and its profile must outlive the scene they came from. Both pointers are kept
// so that identity, not just equal content, can be compared after the second load.
TEST_F(DataPersistenceManagerTest, ASecondManagerRemovesItselfAndItsSceneTakesTheProfileFromMemory) {
    ASSERT_TRUE(LoadText(ManagerScene(R"("initializeDataIfNull": true, "overrideSelectedProfileId": true)",
                                      R"({"name": "A", "components": [{"type": "ProfileRecorder", "deaths": 2}]})")));
    DataPersistenceManager* first = Manager();
    GameData* profile = first->GetGameData();
    // Written straight into the profile, past recorder A and without a save, so finding 6 in B
    // later shows that B was served from memory.
    profile->deathCount = 6;
    Journal().clear();
    Log::ResetCapture();

    ASSERT_TRUE(LoadText(ManagerScene(R"("initializeDataIfNull": true, "overrideSelectedProfileId": true,
                                         "testSelectedProfileId": "other")",
                                      R"({"name": "B", "components": [{"type": "ProfileRecorder"}]})")));
    EXPECT_TRUE(Log::Contains("Found more than one Data Persistence Manager in the scene. Destroying the newest one.",
                              LogLevel::Info));
    // A frame is run before counting, so that the removal of the newer manager has taken effect.
    Frames(1);
    EXPECT_EQ(Manager(), first);
    EXPECT_EQ(Engine().FindObjectsOfType<DataPersistenceManager>().size(), 1u);
    EXPECT_EQ(first->GetGameData(), profile);
    EXPECT_EQ(profile->deathCount, 6);
    // The second manager asked for "other"; the identifier stays "test" because its settings are
    // not applied.
    EXPECT_EQ(first->selectedProfileId(), "test");
    EXPECT_EQ(Journal(), std::vector<std::string>{"B:Load"})
        << "the new scene's participant takes the profile from memory; it is not read from the disk again";
    EXPECT_EQ(RecorderAt("B")->deaths, 6);
    EXPECT_FALSE(Log::Contains("Overrode selected profile id", LogLevel::Warning));

    // The participant of the unloaded first scene is gone; saving skips it and asks the new one.
    RecorderAt("B")->deaths = 7;
    Manager()->SaveGame();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"B:Load", "B:Save"}));
    EXPECT_EQ(FromProfileText<GameData>(*engine::ReadFile(ProfileFile("test"))).deathCount, 7);
}

// The file stops in the middle of an object and there is no backup, so parsing and rollback both
// fail. The unreadable text must survive under another name.
TEST_F(DataPersistenceManagerTest, DamagedProfileWithoutBackupIsSetAsideAndANewGameNeverReplacesIt) {
    fs::create_directories(dataDir / "p1");
    std::ofstream(ProfileFile("p1")) << "{\"deathCount\": ";
    ASSERT_TRUE(LoadText(ManagerScene("")));
    std::vector<std::string> errors;
    for (const auto& e : Log::Captured())
        if (e.level == LogLevel::Error) errors.push_back(e.text);
    // Stops the test before front() and back() are called on a list that may be empty.
    ASSERT_GE(errors.size(), 2u);
    EXPECT_TRUE(errors.front().starts_with("Error occured when trying to roll back to backup file at: "));
    EXPECT_EQ(errors.back(), "Tried to load profile but something went wrong. ProfileId: p1");
    EXPECT_TRUE(Log::Contains(
        ProfileFile("p1").string() + " cannot be read; it is kept as " + ProfileFile("p1").string() + ".damaged-1",
        LogLevel::Error));
    EXPECT_FALSE(Manager()->HasGameData());

    // A new game on the same profile saves beside the damaged file, which stays as it was.
    Manager()->ChangeSelectedProfileId("p1");
    Manager()->NewGame();
    Manager()->SaveGame();
    EXPECT_EQ(engine::ReadFile(ProfileFile("p1").string() + ".damaged-1"), "{\"deathCount\": ");
    // The same path now parses as a fresh profile, while the renamed file above still holds the
    // cut-off text.
    EXPECT_TRUE(FromProfileText<GameData>(*engine::ReadFile(ProfileFile("p1"))).coinsCollected.empty());
}

TEST_F(DataPersistenceManagerTest, PicksTheMostRecentProfileAndSwitchesAndDeletesProfiles) {
    ASSERT_TRUE(LoadText(ManagerScene(R"("initializeDataIfNull": true)",
                                      R"({"name": "A", "components": [{"type": "ProfileRecorder"}]})")));
    // Switching comes before setting the count because a switch hands the profile's own count to
    // the recorder, as the later switch to "older" shows. Saving "newer" second gives it the later
    // date.
    for (auto [id, deaths] : {std::pair{"older", 1}, std::pair{"newer", 2}}) {
        Manager()->ChangeSelectedProfileId(id);
        RecorderAt("A")->deaths = deaths;
        Manager()->SaveGame();
    }
    Restart();
    // These settings neither override the identifier nor create a profile, so the choice of
    // "newer" rests on the saved files.
    ASSERT_TRUE(LoadText(ManagerScene("", R"({"name": "A", "components": [{"type": "ProfileRecorder"}]})")));
    EXPECT_EQ(Manager()->selectedProfileId(), "newer");
    EXPECT_EQ(RecorderAt("A")->deaths, 2);
    EXPECT_EQ(Manager()->GetAllProfilesGameData().size(), 2u);

    Manager()->ChangeSelectedProfileId("older");
    EXPECT_EQ(RecorderAt("A")->deaths, 1);
    Manager()->DeleteProfileData("newer");
    EXPECT_FALSE(fs::exists(dataDir / "newer"));
    EXPECT_EQ(Manager()->selectedProfileId(), "older");
    EXPECT_EQ(Manager()->GetAllProfilesGameData().size(), 1u);
}

TEST_F(DataPersistenceManagerTest, ScramblesWithTheCodeWordOfItsSettings) {
    const std::string settings =
        R"("initializeDataIfNull": true, "overrideSelectedProfileId": true, "useEncryption": true, "encryptionCodeWord": "Zq9w")";
    ASSERT_TRUE(LoadText(ManagerScene(settings, R"({"name": "A", "components": [{"type": "ProfileRecorder"}]})")));
    RecorderAt("A")->deaths = 3;
    Manager()->SaveGame();
    const std::string text = *engine::ReadFile(ProfileFile("test"));
    // With exceptions turned off, text that is not JSON yields a discarded value, which is what a
    // scrambled file should give.
    EXPECT_TRUE(OrderedJson::parse(text, nullptr, false).is_discarded());
    EXPECT_EQ(FileDataHandler(dataDir, "profile.json", true, "Zq9w").Load("test")->deathCount, 3);
    // This word differs in its last letter alone, so every fourth character comes out wrong, which
    // is enough for the record to be refused.
    EXPECT_FALSE(FileDataHandler(dataDir, "profile.json", true, "Zq9x").Load("test", false).has_value());
}

// The other two settings would otherwise create and save a profile under "test", so its absence is
// the effect of the disabling flag.
TEST_F(DataPersistenceManagerTest, DisabledPersistenceNeitherLoadsNorSaves) {
    ASSERT_TRUE(LoadText(ManagerScene(R"("disableDataPersistence": true, "initializeDataIfNull": true,
                                         "overrideSelectedProfileId": true)")));
    EXPECT_TRUE(Log::Contains("Data Persistence is currently disabled!", LogLevel::Warning));
    EXPECT_FALSE(Manager()->HasGameData());
    Manager()->NewGame();
    Manager()->SaveGame();
    EXPECT_FALSE(fs::exists(ProfileFile("test")));
}

// The scene is written out in full because ManagerScene always supplies a file name. Without one
// the manager reports an error and then behaves as if persistence were disabled.
TEST_F(DataPersistenceManagerTest, AManagerWithoutAFileNameSaysSoAndStaysOff) {
    ASSERT_TRUE(LoadText(R"({"objects": [{"name": "Manager", "components": [{"type": "DataPersistenceManager",
        "initializeDataIfNull": true, "overrideSelectedProfileId": true}]}]})"));
    EXPECT_TRUE(Log::Contains("Data Persistence Manager on 'Manager' has no fileName", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("Data Persistence is currently disabled!", LogLevel::Warning));
    Manager()->SaveGame();
    EXPECT_FALSE(fs::exists(dataDir / "test"));
}

}  // namespace
}  // namespace tricircuit::testing
