/*
 * Keeps one profile in memory and passes it between the disk and the components that take part.
 * Awake settles which manager survives, builds the file handler and selects a profile; OnEnable
 * then collects the participants and loads, so the handler has to exist by then. Loading pushes
 * the profile out through LoadData, and saving pulls state back in through SaveData before the
 * file is written. A duplicate gets no handler and only tells the survivor to take on the new
 * scene.
 */
#include "playerdata/data_persistence_manager.hpp"

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/fields.hpp"
#include "playerdata/tick_date.hpp"

namespace tricircuit {

using engine::Log;

void DataPersistenceManager::DeclareFields(engine::FieldSet& f) {
    f("disableDataPersistence", disableDataPersistence)("initializeDataIfNull", initializeDataIfNull)(
        "overrideSelectedProfileId", overrideSelectedProfileId)("testSelectedProfileId", testSelectedProfileId)(
        "fileName", fileName)("useEncryption", useEncryption)("encryptionCodeWord", encryptionCodeWord);
    f.Operation("SaveGame", &DataPersistenceManager::SaveGame);
    f.Operation("LoadGame", &DataPersistenceManager::LoadGame);
    f.Operation("NewGame", &DataPersistenceManager::NewGame);
    f.Operation("ChangeSelectedProfileId", &DataPersistenceManager::ChangeSelectedProfileId);
    f.Operation("DeleteProfileData", &DataPersistenceManager::DeleteProfileData);
}

void DataPersistenceManager::Awake() {
    if (instance_ && instance_ != this) {
        Log::Info("Found more than one Data Persistence Manager in the scene. Destroying the newest one.");
        isDuplicate = true;
        // Every scene carries a copy, so that it can also be started on its own: here it marks a scene
        // load, whose participants the surviving manager takes on.
        instance_->AdoptLoadedScenes();
        engine().Destroy(gameObject());
        return;
    }
    // Set only after the duplicate check, so a later copy finds this manager and gives way to it.
    instance_ = this;
    gameObject()->DontDestroyOnLoad();
    if (fileName.empty() || engine().options().dataDir.empty()) {
        Log::Error("Data Persistence Manager on '" + gameObject()->Path() +
                   "' has no fileName or the game no data directory: profiles are neither loaded nor saved");
        disableDataPersistence = true;
    }
    if (disableDataPersistence) Log::Warning("Data Persistence is currently disabled!");
    bool scramble = useEncryption;
    if (scramble && encryptionCodeWord.empty()) {
        Log::Error("Data Persistence Manager on '" + gameObject()->Path() +
                   "' has useEncryption on but no encryptionCodeWord: profiles are not scrambled");
        scramble = false;
    }
    dataHandler = std::make_unique<FileDataHandler>(engine().options().dataDir, fileName, scramble, encryptionCodeWord);
    InitializeSelectedProfileId();
}

void DataPersistenceManager::OnEnable() {
    if (isDuplicate) return;
    dataPersistenceObjects = FindAllDataPersistenceObjects();
    LoadGame();
}

void DataPersistenceManager::OnDestroy() {
    // A duplicate is destroyed while the survivor is still registered, so only the registered
    // manager may clear the pointer.
    if (instance_ == this) instance_ = nullptr;
}

void DataPersistenceManager::OnApplicationQuit() {
    if (!isDuplicate) SaveGame();
}

// The newest profile on disk is chosen first; the test id then replaces that choice when the
// override is on, whether or not such a profile exists.
void DataPersistenceManager::InitializeSelectedProfileId() {
    selectedProfileId_ = dataHandler->GetMostRecentlyUpdatedProfileId();
    if (overrideSelectedProfileId) {
        selectedProfileId_ = testSelectedProfileId;
        Log::Warning("Overrode selected profile id with test id: " + testSelectedProfileId);
    }
}

// The argument true takes in inactive objects too, so a participant that is hidden at load time
// still receives the profile and is saved.
std::vector<engine::ComponentRef<IDataPersistence>> DataPersistenceManager::FindAllDataPersistenceObjects() const {
    std::vector<engine::ComponentRef<IDataPersistence>> found;
    for (engine::GameObject* root : engine().AllRoots())
        for (IDataPersistence* participant : root->GetComponentsInChildren<IDataPersistence>(true))
            found.emplace_back(participant);
    return found;
}

void DataPersistenceManager::AdoptLoadedScenes() {
    if (disableDataPersistence) return;
    // The old participants save first: those that survived the scene change are found again below
    // and get LoadData, which would otherwise hand them values older than their own.
    if (gameData)
        for (const auto& ref : dataPersistenceObjects)
            if (IDataPersistence* participant = ref.Get()) participant->SaveData(*gameData);
    dataPersistenceObjects = FindAllDataPersistenceObjects();
    // The profile in memory is handed over; it is not read from the disk again.
    if (gameData)
        for (const auto& ref : dataPersistenceObjects)
            if (IDataPersistence* participant = ref.Get()) participant->LoadData(*gameData);
}

void DataPersistenceManager::Retire(IDataPersistence& participant) {
    if (!disableDataPersistence && gameData) participant.SaveData(*gameData);
}

// Changes only the profile in memory. Participants are not told; LoadGame does that itself after
// calling this.
void DataPersistenceManager::NewGame() { gameData = GameData{}; }

// Replaces the profile in memory even when nothing could be read, so state not yet saved is lost.
// An empty selected id loads nothing and ends in a new profile or in none, depending on
// initializeDataIfNull.
void DataPersistenceManager::LoadGame() {
    if (disableDataPersistence || !dataHandler) return;
    gameData = dataHandler->Load(selectedProfileId_, true);
    if (!gameData && initializeDataIfNull) NewGame();
    if (!gameData) {
        Log::Info("No data was found. A New Game needs to be started before data can be loaded.");
        return;
    }
    for (const auto& ref : dataPersistenceObjects)
        if (IDataPersistence* participant = ref.Get()) participant->LoadData(*gameData);
}

void DataPersistenceManager::SaveGame() {
    if (disableDataPersistence || !dataHandler) return;
    if (!gameData) {
        Log::Warning("No data was found. A New Game needs to be started before data can be saved.");
        return;
    }
    for (const auto& ref : dataPersistenceObjects)
        if (IDataPersistence* participant = ref.Get()) participant->SaveData(*gameData);
    // The next start picks the profile with the latest stamp, so it is set on each save, just
    // before writing.
    gameData->lastUpdated = TickDate::Now();
    dataHandler->Save(*gameData, selectedProfileId_);
}

// Does not save the profile being left; a caller that wants its latest state kept calls SaveGame
// before switching.
void DataPersistenceManager::ChangeSelectedProfileId(const std::string& newProfileId) {
    if (isDuplicate) return;
    selectedProfileId_ = newProfileId;
    LoadGame();
}

// Selects again from what is left on disk, so the newest remaining profile becomes current even if
// the deleted one was not the selected one.
void DataPersistenceManager::DeleteProfileData(const std::string& profileId) {
    if (isDuplicate) return;
    dataHandler->Delete(profileId);
    InitializeSelectedProfileId();
    LoadGame();
}

ProfileList DataPersistenceManager::GetAllProfilesGameData() {
    return dataHandler ? dataHandler->LoadAllProfiles() : ProfileList{};
}

}  // namespace tricircuit
