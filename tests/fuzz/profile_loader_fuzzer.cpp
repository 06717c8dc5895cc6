// The save-profile loader on arbitrary file contents: it must never crash, and whatever it reads must
// write and read back equal. On disk, a file that cannot be read gives way to its backup.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz_support.hpp"
#include "playerdata/file_data_handler.hpp"
#include "playerdata/profile_json.hpp"

namespace {

using tricircuit::FileDataHandler;
using tricircuit::GameData;
using tricircuit::fuzz::Require;

struct Scratch {
    std::filesystem::path dir = tricircuit::fuzz::ScratchDirectory("profile");
    FileDataHandler plain{dir, "profile.json", false, "k4Rt"};
    FileDataHandler scrambled{dir, "profile.json", true, "k4Rt"};
    GameData backupRecord;
    std::string backupText;

    Scratch() {
        backupRecord.deathCount = 7;
        backupRecord.coinsCollected.Add("backup", true);
        backupText = tricircuit::ToProfileText(backupRecord);
    }
};

std::optional<GameData> Parse(const std::string& text) {
    try {
        return tricircuit::FromProfileText<GameData>(text);
    } catch (const tricircuit::ProfileFormatError&) {
        return std::nullopt;
    }
}

void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    engine::Log::ResetCapture(false);
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The loader drops one byte order mark before it parses, as the platform's text reader does.
    const std::optional<GameData> parsed = Parse(text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text);
    if (parsed) {
        const std::optional<GameData> again = Parse(tricircuit::ToProfileText(*parsed));
        Require(again && *again == *parsed, "a profile read from text writes and reads back equal");
    }
    (void)Parse(scratch.scrambled.EncryptDecrypt(text));

    const std::filesystem::path file = scratch.plain.ProfilePath("p");
    std::error_code ec;
    std::filesystem::remove_all(file.parent_path(), ec);  // files set aside by earlier inputs
    std::filesystem::create_directories(file.parent_path());
    Write(file, text);
    Write(scratch.plain.BackupPath(file), scratch.backupText);
    const std::optional<GameData> loaded = scratch.plain.Load("p", true);
    Require(loaded.has_value(), "a profile with a good backup always loads");
    Require(*loaded == (parsed ? *parsed : scratch.backupRecord), "a load gives the file or else its backup");
    return 0;
}
