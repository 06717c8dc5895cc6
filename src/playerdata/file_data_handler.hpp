#pragma once
// The file work of the save profiles: one directory per profile under the persistent data directory,
// the profile file in it and a ".bak" backup beside it, optional scrambling of the text, verification
// of every save and roll-back to the backup when a profile cannot be read.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "playerdata/game_data.hpp"

namespace tricircuit {

// Profiles by identifier, in the order the file system lists their directories.
using ProfileList = std::vector<std::pair<std::string, GameData>>;

class FileDataHandler {
public:
    FileDataHandler(std::filesystem::path dataDirPath, std::string dataFileName, bool useEncryption,
                    std::string encryptionCodeWord);

    // The profile, or nothing (no identifier, no file, or unreadable even after the roll-back).
    std::optional<GameData> Load(const std::string& profileId, bool allowRestoreFromBackup = true);
    void Save(const GameData& data, const std::string& profileId);
    void Delete(const std::string& profileId);
    ProfileList LoadAllProfiles();
    // The identifier of the profile saved last, or empty when there is none.
    std::string GetMostRecentlyUpdatedProfileId();
    // Scrambles and unscrambles alike: each 16-bit character XOR the code word's character at i mod 4.
    std::string EncryptDecrypt(const std::string& text) const;
    // Copies the backup over the profile file; false (and an error) when there is no backup to copy.
    bool AttemptRollback(const std::filesystem::path& fullPath);

    std::filesystem::path ProfilePath(const std::string& profileId) const;
    std::filesystem::path BackupPath(const std::filesystem::path& fullPath) const;

private:
    // The profile stored in a file; throws with a description when it cannot be read.
    GameData ReadProfile(const std::filesystem::path& path) const;
    // Identifiers are directory names: one path component, never "." or "..".
    static bool IsValidProfileId(const std::string& profileId);

    // Settings
    std::filesystem::path dataDirPath;
    std::string dataFileName;
    bool useEncryption = false;
    std::string encryptionCodeWord;  // 4 characters
    std::string backupExtension = ".bak";
};

}  // namespace tricircuit
