#pragma once
// The one save-profile manager of the game: chooses the profile when it starts, loads it once and hands
// it to every component that takes part, and writes it back on request (the garage after each change)
// and when the application quits. It survives scene loads with the profile in memory; a later copy of
// the manager removes itself, and the participants of its scene join the surviving one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/component_ref.hpp"
#include "playerdata/file_data_handler.hpp"
#include "playerdata/game_data.hpp"
#include "playerdata/i_data_persistence.hpp"

namespace tricircuit {

class DataPersistenceManager : public engine::Component {
public:
    // Designer settings
    bool disableDataPersistence = false;  // load and save do nothing
    bool initializeDataIfNull = false;    // start a new profile when none could be loaded
    bool overrideSelectedProfileId = false;
    std::string testSelectedProfileId = "test";
    std::string fileName;
    bool useEncryption = false;
    std::string encryptionCodeWord;  // 4 characters; used when useEncryption is on

    static DataPersistenceManager* instance() { return instance_; }

    void SaveGame();
    void LoadGame();
    GameData* GetGameData() { return gameData ? &*gameData : nullptr; }
    bool HasGameData() const { return gameData.has_value(); }
    void NewGame();
    void ChangeSelectedProfileId(const std::string& newProfileId);
    void DeleteProfileData(const std::string& profileId);
    ProfileList GetAllProfilesGameData();
    const std::string& selectedProfileId() const { return selectedProfileId_; }
    // A participant that goes with its scene leaves its last state in the profile in memory, so the next
    // save writes it.
    void Retire(IDataPersistence& participant);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void DeclareFields(engine::FieldSet& f) override;

private:
    void InitializeSelectedProfileId();
    // After a scene load: the participants still alive leave their state in the profile, then every
    // participant of the loaded scenes takes it over from memory (and takes part in later saves).
    void AdoptLoadedScenes();
    std::vector<engine::ComponentRef<IDataPersistence>> FindAllDataPersistenceObjects() const;

    // Run-time state
    std::optional<GameData> gameData;
    // Collected when the manager is enabled and again after every scene load.
    std::vector<engine::ComponentRef<IDataPersistence>> dataPersistenceObjects;
    std::unique_ptr<FileDataHandler> dataHandler;
    std::string selectedProfileId_;  // empty = none selected
    bool isDuplicate = false;

    inline static DataPersistenceManager* instance_ = nullptr;
};

}  // namespace tricircuit
