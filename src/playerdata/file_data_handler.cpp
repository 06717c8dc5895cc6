/*
 * Reads and writes profiles as text files, one directory per profile with a backup beside the
 * file. A profile is read through TryReadProfile, which strips a byte order mark, unscrambles and
 * parses; Load falls back from there to the backup, and Save uses the same function to check what
 * it wrote. Files that cannot be read are moved aside rather than overwritten, and where that
 * fails Load remembers the profile id so that Save refuses it. The scrambling works on 16-bit
 * character codes, so text is converted to UTF-16 and back around it.
 */
#include "playerdata/file_data_handler.hpp"

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "platform/base/log.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/save_failures.hpp"
#include "playerdata/tick_date.hpp"

namespace tricircuit {
namespace {

namespace fs = std::filesystem;
using engine::Log;

constexpr char32_t kReplacement = 0xFFFD;

// The text's 16-bit character codes. Bytes that are not UTF-8 read as the replacement character, as
// the platform's text reader does.
std::u16string ToUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte give the sequence length: 0xE2 shifted right by 4 is 0xE,
        // so three bytes. A continuation byte or anything from 0xF8 up gives 0, which counts as
        // invalid.
        int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        // A sequence cut off by the end of the text is invalid, and this test also keeps the loop
        // below from reading past the end.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            else c = (c << 6) | (next & 0x3F);
        }
        // The smallest code each length may carry, indexed by length. It rejects overlong forms:
        // C0 80 decodes to 0, which is below the 0x80 required of two bytes.
        constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) valid = false;
        if (!valid) {
            out.push_back(static_cast<char16_t>(kReplacement));
            // Only the first byte is skipped, so a valid character that starts right after it is
            // still found.
            ++i;
            continue;
        }
        // Codes above 16 bits become a surrogate pair. For U+1F600 the remainder is 0xF600: its
        // upper ten bits are 0x3D, giving D83D, and its lower ten are 0x200, giving DE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Writes one code in the shortest form, six bits per continuation byte: U+20AC becomes E2 82 AC.
// Surrogates are not checked here; ToUtf8 pairs or replaces them before calling.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// UTF-8 of 16-bit character codes; a surrogate without its partner is written as the replacement
// character, as the platform's text writer does.
std::string ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        // Joins a high surrogate with the low one after it, the reverse of the split in ToUtf16:
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra increment steps over the
        // second half.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

std::string WithoutByteOrderMark(std::string text) {
    // Has to happen before unscrambling, since a leading mark would shift every character by one
    // place against the code word.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

}  // namespace

FileDataHandler::FileDataHandler(fs::path dataDirPath, std::string dataFileName, bool useEncryption,
                                 std::string encryptionCodeWord)
    : dataDirPath(std::move(dataDirPath)),
      dataFileName(std::move(dataFileName)),
      useEncryption(useEncryption),
      encryptionCodeWord(std::move(encryptionCodeWord)) {}

fs::path FileDataHandler::ProfilePath(const std::string& profileId) const {
    return dataDirPath / profileId / dataFileName;
}

// The extension is added to the whole file name, so the backup lies in the profile's own directory
// and goes with it when the profile is deleted.
fs::path FileDataHandler::BackupPath(const fs::path& fullPath) const { return fullPath.string() + backupExtension; }

bool FileDataHandler::IsValidProfileId(const std::string& profileId) {
    // The id becomes one path component, so it must not climb out of the data directory or name a
    // deeper one. The length 2 is needed for the search set to include the null character. An
    // empty id passes here; callers test for it first.
    if (profileId == "." || profileId == ".." || profileId.find_first_of(std::string("/\0", 2)) != std::string::npos) {
        Log::Error("Profile id '" + profileId + "' is not a directory name; it is ignored");
        return false;
    }
    return true;
}

// Callers tell a missing file from a damaged one by errorNumber, so they start it at 0. A text
// that was read but does not parse sets only failure, from the exception.
std::optional<GameData> FileDataHandler::TryReadProfile(const fs::path& path, std::string& failure,
                                                        int& errorNumber) const {
    auto text = engine::ReadFile(path, &failure, &errorNumber);
    if (!text) return std::nullopt;
    try {
        std::string json = WithoutByteOrderMark(std::move(*text));
        if (useEncryption) json = EncryptDecrypt(json);
        return FromProfileText<GameData>(json);
    } catch (const std::exception& e) {
        failure = e.what();
        return std::nullopt;
    }
}

// Returns false when the file is still in its place. Load and RestoreMissing then put the id in
// keptUnread_, which is what makes Save hold back as the message says.
bool FileDataHandler::SetAside(const fs::path& path, const std::string& why) {
    std::string error;
    if (auto aside = engine::SetFileAside(path, &error)) {
        Log::Error("The profile file " + path.string() + " " + why + "; it is kept as " + aside->string());
        return true;
    }
    Log::Error("The profile file " + path.string() + " " + why + " and could not be set aside (" + error +
               "); this profile is not saved during this run so that the file is kept");
    return false;
}

std::optional<GameData> FileDataHandler::Load(const std::string& profileId, bool allowRestoreFromBackup) {
    if (profileId.empty() || !IsValidProfileId(profileId)) return std::nullopt;
    const fs::path fullPath = ProfilePath(profileId);
    std::string failure;
    int errorNumber = 0;
    if (auto data = TryReadProfile(fullPath, failure, errorNumber)) return data;
    // A missing file is not damage: nothing has to be set aside, and the backup can be used
    // directly.
    if (engine::IsNoSuchFile(errorNumber)) return RestoreMissing(profileId, fullPath);
    if (allowRestoreFromBackup) {
        Log::Warning("Failed to load data file. Attempting to roll back.\n" + failure);
        // The second call passes false, so a restored file that still cannot be read ends in the
        // error below instead of rolling back again.
        if (AttemptRollback(fullPath)) return Load(profileId, false);
    }
    Log::Error("Error occured when trying to load file at path: " + fullPath.string() + " and backup did not work.\n" +
               failure);
    // The file is never left where the next save would replace it.
    std::error_code ec;
    // symlink_status looks at the link itself, so a symbolic link whose target is gone still
    // counts as something to set aside.
    if (fs::exists(fs::symlink_status(fullPath, ec)) && !SetAside(fullPath, "cannot be read"))
        keptUnread_.insert(profileId);
    return std::nullopt;
}

// Tells a profile that never existed, where neither file is there, from one that lost its main
// file. Once the backup has been read its data is returned even if copying it into place fails.
std::optional<GameData> FileDataHandler::RestoreMissing(const std::string& profileId, const fs::path& fullPath) {
    const fs::path backupPath = BackupPath(fullPath);
    std::string failure;
    int errorNumber = 0;
    auto data = TryReadProfile(backupPath, failure, errorNumber);
    if (!data) {
        if (engine::IsNoSuchFile(errorNumber)) return std::nullopt;  // no profile at all
        Log::Error("The profile file " + fullPath.string() + " is missing and its backup cannot be read: " + failure);
        if (!SetAside(backupPath, "cannot be read")) keptUnread_.insert(profileId);
        return std::nullopt;
    }
    Log::Warning("The profile file " + fullPath.string() + " is missing; loaded its backup " + backupPath.string());
    std::string error;
    if (!engine::CopyFileAtomic(backupPath, fullPath, &error))
        Log::Warning("The backup could not be copied to " + fullPath.string() + " (" + error +
                     "); the next save writes it");
    return data;
}

void FileDataHandler::Save(const GameData& data, const std::string& profileId) {
    if (profileId.empty() || !IsValidProfileId(profileId)) return;
    const fs::path fullPath = ProfilePath(profileId);
    const std::string failed = "Error occured when trying to save data to file: " + fullPath.string() + "\n";
    // The refusal is recorded as a failed save rather than passed over, because the caller gets no
    // return value.
    if (keptUnread_.count(profileId)) {
        engine::SaveFailures::Record(fullPath, failed + "the file there could not be read and is kept as it is");
        return;
    }
    // The new text is written to a file of its own and read back before it replaces the profile by a
    // rename: a kill or a full disk in the middle of a save leaves the profile and its backup as they
    // were, and a text that does not read back never replaces a good profile.
    const fs::path stagedPath = fullPath.string() + ".new";
    try {
        std::error_code ec;
        fs::create_directories(fullPath.parent_path(), ec);
        std::string text = ToProfileText(data);
        if (useEncryption) text = EncryptDecrypt(text);
        std::string error;
        if (!engine::WriteFileAtomic(stagedPath, text, &error)) throw std::runtime_error(error);
        std::string failure;
        int errorNumber = 0;
        // Reads through the same path as Load, so the scrambling and the parsing are both proven
        // on the real bytes before the old profile is replaced.
        if (!TryReadProfile(stagedPath, failure, errorNumber)) {
            fs::remove(stagedPath, ec);
            throw std::runtime_error("Save file could not be verified and backup could not be created.");
        }
        if (!engine::RenameFile(stagedPath, fullPath, &error)) {
            fs::remove(stagedPath, ec);
            throw std::runtime_error(error);
        }
        // The backup is written only after the profile is in place, so at least one complete file
        // exists at each moment. An error from here on is recorded as a failed save although the
        // new profile already stands.
        const fs::path backupPath = BackupPath(fullPath);
        // A backup this run has not written yet may be damaged: it is set aside rather than replaced.
        if (!ownBackups_.count(profileId) && !TryReadProfile(backupPath, failure, errorNumber) &&
            !engine::IsNoSuchFile(errorNumber) && !SetAside(backupPath, "cannot be read"))
            throw std::runtime_error("the backup " + backupPath.string() + " cannot be read nor set aside");
        if (!engine::WriteFileAtomic(backupPath, text, &error)) throw std::runtime_error(error);
        // Added only after a successful write; later saves of this profile then skip reading the
        // old backup first.
        ownBackups_.insert(profileId);
        engine::SaveFailures::Saved(fullPath);
    } catch (const std::exception& e) {
        engine::SaveFailures::Record(fullPath, failed + e.what());
    }
}

bool FileDataHandler::AttemptRollback(const fs::path& fullPath) {
    const fs::path backupPath = BackupPath(fullPath);
    const std::string failed =
        "Error occured when trying to roll back to backup file at: " + backupPath.string() + "\n";
    std::string failure;
    int errorNumber = 0;
    // The backup is parsed before the main file is touched, so the damaged file is moved away only
    // when there is something readable to put in its place.
    const auto backup = TryReadProfile(backupPath, failure, errorNumber);
    if (!backup) {
        if (engine::IsNoSuchFile(errorNumber)) {
            Log::Error(failed + "Tried to roll back, but no backup file exists to roll back to.");
        } else {
            // A damaged backup is never copied over anything: it goes aside like the file it should replace.
            Log::Error(failed + "The backup cannot be read either: " + failure);
            SetAside(backupPath, "cannot be read");
        }
        return false;
    }
    std::error_code ec;
    // If the damaged file cannot be moved the rollback stops here, because the copy would
    // overwrite it.
    if (fs::exists(fs::symlink_status(fullPath, ec)) && !SetAside(fullPath, "cannot be read")) return false;
    std::string error;
    if (!engine::CopyFileAtomic(backupPath, fullPath, &error)) {
        Log::Error(failed + error);
        return false;
    }
    Log::Warning("Had to roll back to backup file at: " + backupPath.string());
    return true;
}

// Removes the whole profile directory, backup included. The empty id must be refused first: its
// parent path would be the data directory itself, and every profile would go.
void FileDataHandler::Delete(const std::string& profileId) {
    if (profileId.empty() || !IsValidProfileId(profileId)) return;
    const fs::path fullPath = ProfilePath(profileId);
    try {
        if (fs::exists(fullPath)) fs::remove_all(fullPath.parent_path());
        else Log::Warning("Tried to delete profile data, but data was not found at path: " + fullPath.string());
    } catch (const std::exception& e) {
        Log::Error("Failed to delete profile data for profileId: " + profileId + " at path: " + fullPath.string() +
                   "\n" + e.what());
    }
}

// Uses Load for each directory, so listing the profiles can also restore backups and set damaged
// files aside.
ProfileList FileDataHandler::LoadAllProfiles() {
    ProfileList profiles;
    std::error_code ec;
    // A fresh install has no data directory yet: no profiles.
    for (fs::directory_iterator it(dataDirPath, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_directory(typeError)) continue;
        const std::string profileId = it->path().filename().string();
        const fs::path file = ProfilePath(profileId);
        // A directory with only a backup still counts as a profile, since Load can restore it.
        if (!fs::exists(file, typeError) && !fs::exists(BackupPath(file), typeError)) {
            Log::Warning("Skipping directory when loading all profiles because it does not contain data: " + profileId);
            continue;
        }
        if (auto data = Load(profileId, true)) profiles.emplace_back(profileId, std::move(*data));
        else Log::Error("Tried to load profile but something went wrong. ProfileId: " + profileId);
    }
    return profiles;
}

// Returns an empty id when no profile loads. The first profile is taken whatever its date; with
// ticks 0, 50, 50 the second replaces it and the third does not.
std::string FileDataHandler::GetMostRecentlyUpdatedProfileId() {
    std::string mostRecentProfileId;
    std::int64_t mostRecentTicks = 0;
    for (const auto& [profileId, data] : LoadAllProfiles()) {
        const std::int64_t ticks = TickDate::UtcTicks(data.lastUpdated);
        // Only a strictly later save replaces the candidate, so of equal dates the first listed wins.
        if (mostRecentProfileId.empty() || ticks > mostRecentTicks) {
            mostRecentProfileId = profileId;
            mostRecentTicks = ticks;
        }
    }
    return mostRecentProfileId;
}

std::string FileDataHandler::EncryptDecrypt(const std::string& text) const {
    const std::u16string codeWord = ToUtf16(encryptionCodeWord);
    // Without a code word the text stays as it is; this also keeps the modulo below from dividing
    // by zero.
    if (codeWord.empty()) return text;
    std::u16string characters = ToUtf16(text);
    // XOR with the repeated code word undoes itself, so one function serves both directions: 'A'
    // (0x41) with 'k' (0x6B) gives 0x2A, and 0x2A with 'k' gives 'A' again. A code word of ASCII
    // characters changes only the low seven bits, so surrogate halves stay halves of the same kind
    // and ToUtf8 can still pair them.
    for (std::size_t i = 0; i < characters.size(); ++i)
        characters[i] = static_cast<char16_t>(characters[i] ^ codeWord[i % codeWord.size()]);
    return ToUtf8(characters);
}

}  // namespace tricircuit
