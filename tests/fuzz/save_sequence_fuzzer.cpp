// The start of a game over a folder of damaged files: the input gives the profile file, its backup, the
// preferences file and a few flags (scrambling, a system call that fails during the save). The game
// loads, starts a new game when nothing loads, changes the profile and saves, as it does on every start.
// Nothing the player had may be lost: every file the load did not use is still on disk byte for byte,
// a load gives the profile file or else its backup, and after the save the profile loads back as saved
// (or, when a system call failed, as it was).
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/prefs.hpp"
#include "platform/storage/save_failures.hpp"
#include "playerdata/file_data_handler.hpp"
#include "playerdata/profile_json.hpp"

namespace {

using tricircuit::FileDataHandler;
using tricircuit::GameData;
using tricircuit::fuzz::Require;
namespace fs = std::filesystem;

constexpr const char* kAbsent = "-";  // a part that stands for no file at all

std::optional<GameData> Parse(const FileDataHandler& handler, bool scramble, std::string text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    if (scramble) text = handler.EncryptDecrypt(text);
    try {
        return tricircuit::FromProfileText<GameData>(text);
    } catch (const tricircuit::ProfileFormatError&) {
        return std::nullopt;
    }
}

bool Holds(const std::multiset<std::string>& files, const std::string& text) { return files.count(text) != 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path root = tricircuit::fuzz::ScratchDirectory("sequence");
    engine::Log::ResetCapture(false);
    engine::SaveFailures::Reset();
    const auto parts = tricircuit::fuzz::Parts(data, size, 4);
    const std::string& main = parts[0];
    const std::string& backup = parts[1];
    const std::string& prefsText = parts[2];
    const std::string& flags = parts[3];
    const bool scramble = !flags.empty() && (flags[0] & 1);
    // Flags 1 and 2: which system call of the save fails (0 = none) and at which of its calls.
    const int failCall = flags.size() > 1 ? static_cast<unsigned char>(flags[1]) % 6 : 0;
    const int failNth = flags.size() > 2 ? 1 + static_cast<unsigned char>(flags[2]) % 4 : 1;

    std::error_code ec;
    fs::remove_all(root / "data", ec);
    const fs::path dir = root / "data";
    FileDataHandler handler(dir, "profile.json", scramble, "k4Rt");
    const fs::path file = handler.ProfilePath("p"), backupFile = handler.BackupPath(file);
    fs::create_directories(file.parent_path());
    if (main != kAbsent) tricircuit::fuzz::WriteFile(file, main);
    if (backup != kAbsent) tricircuit::fuzz::WriteFile(backupFile, backup);
    if (prefsText != kAbsent) tricircuit::fuzz::WriteFile(dir / "prefs.json", prefsText);

    // The preferences: whatever could not be kept in the store is kept on disk.
    engine::Prefs prefs;
    prefs.Open(dir / "prefs.json");
    std::map<std::string, engine::Prefs::Value> parsed;
    std::string error;
    std::vector<std::string> damagedKeys;
    const bool prefsWhole =
        prefsText != kAbsent && engine::Prefs::Parse(prefsText, parsed, error, &damagedKeys) && damagedKeys.empty();
    prefs.SetInt("Coins", 4242);
    Require(prefs.Flush(), "the preferences save");
    if (prefsText != kAbsent && !prefsWhole)
        Require(Holds(tricircuit::fuzz::Contents(dir), prefsText), "a damaged preferences file is kept");

    // Load, or a new game when nothing loads.
    const std::optional<GameData> fromMain = main == kAbsent ? std::nullopt : Parse(handler, scramble, main);
    const std::optional<GameData> fromBackup = backup == kAbsent ? std::nullopt : Parse(handler, scramble, backup);
    const std::optional<GameData> loaded = handler.Load("p", true);
    if (fromMain) Require(loaded == fromMain, "a readable profile file is what loads");
    else Require(loaded == fromBackup, "else its readable backup, or nothing");
    const auto afterLoad = tricircuit::fuzz::Contents(dir);
    if (main != kAbsent) Require(Holds(afterLoad, main), "the profile file is kept byte for byte");
    if (backup != kAbsent) Require(Holds(afterLoad, backup), "the backup is kept byte for byte");

    GameData next = loaded.value_or(GameData{});
    next.deathCount = next.deathCount == 2147483647 ? 0 : next.deathCount + 1;
    next.coinsCollected.Add("fuzz", true);
    int seen = 0;
    if (failCall > 0)
        engine::SetFileFaultHook([&](engine::FileCall call, const fs::path&) {
            return static_cast<int>(call) == failCall - 1 && ++seen == failNth ? EIO : 0;
        });
    handler.Save(next, "p");
    engine::SetFileFaultHook({});
    const std::optional<GameData> saved = handler.Load("p", true);
    if (engine::SaveFailures::Any()) {
        Require(saved == next || saved == loaded, "a failed save leaves the last good profile");
    } else {
        Require(saved == next, "a saved profile loads back as saved");
    }
    // Files the load did not use survive the save; the one it used may be replaced by its successor.
    const auto afterSave = tricircuit::fuzz::Contents(dir);
    if (main != kAbsent && !fromMain) Require(Holds(afterSave, main), "a damaged profile file survives a save");
    if (backup != kAbsent && !fromBackup) Require(Holds(afterSave, backup), "a damaged backup survives a save");
    return 0;
}
