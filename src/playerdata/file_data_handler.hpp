#pragma once
// The file work of the save profiles: one directory per profile under the persistent data directory,
// the profile file in it and a ".bak" backup beside it, optional scrambling of the text, verification
// of every save and roll-back to the backup when a profile cannot be read.
#include <filesystem>
#include <optional>
#include <set>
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

    // The profile, or nothing (no identifier, no file, or unreadable even after the roll-back). A missing
    // file gives way to its backup; a file that cannot be read is set aside, never left to be replaced.
    std::optional<GameData> Load(const std::string& profileId, bool allowRestoreFromBackup = true);
    void Save(const GameData& data, const std::string& profileId);
    void Delete(const std::string& profileId);
    ProfileList LoadAllProfiles();
    // The identifier of the profile saved last, or empty when there is none.
    std::string GetMostRecentlyUpdatedProfileId();
    // Scrambles and unscrambles alike: each 16-bit character XOR the code word's character at i mod 4.
    std::string EncryptDecrypt(const std::string& text) const;
    // Sets the unreadable profile file aside and copies the backup in its place; false (and an error)
    // when there is no backup or it cannot be read either (it is then set aside too, never copied).
    bool AttemptRollback(const std::filesystem::path& fullPath);

    std::filesystem::path ProfilePath(const std::string& profileId) const;
    std::filesystem::path BackupPath(const std::filesystem::path& fullPath) const;

private:
    // The profile stored in a file, or nothing, with the description and errno (ENOENT: no file; 0: damaged).
    std::optional<GameData> TryReadProfile(const std::filesystem::path& path, std::string& failure,
                                           int& errorNumber) const;
    // The profile's backup when the profile file itself is missing (and the file restored from it).
    std::optional<GameData> RestoreMissing(const std::string& profileId, const std::filesystem::path& fullPath);
    // Moves a file that cannot be read to a new name and tells the player; false when it could not.
    static bool SetAside(const std::filesystem::path& path, const std::string& why);
    // Identifiers are directory names: one path component, never "." or "..".
    static bool IsValidProfileId(const std::string& profileId);

    // Settings
    std::filesystem::path dataDirPath;
    std::string dataFileName;
    bool useEncryption = false;
    std::string encryptionCodeWord;  // 4 characters
    std::string backupExtension = ".bak";
    // Profiles whose unreadable file could not be set aside: never saved in this run, so it is kept.
    std::set<std::string> keptUnread_;
    // Profiles whose backup this run has written (so it is known to be readable).
    std::set<std::string> ownBackups_;
};

}  // namespace tricircuit
