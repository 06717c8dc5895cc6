// Damaged, missing and unreadable profiles and backups: whatever is on disk, the load uses a good copy
// when there is one, every file it cannot read is kept byte for byte under a new name (never copied over
// another file, never replaced by the next save), and the messages name the files.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "platform/base/log.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/save_failures.hpp"
#include "playerdata/file_data_handler.hpp"
#include "playerdata/profile_json.hpp"
#include "profile_test_support.hpp"
#include "support/engine_fixture.hpp"

namespace tricircuit::testing {
namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;

constexpr const char* kFile = "profile.json";
// Read returns this same marker when there is no file, so the state on disk can be compared with a
// plain string equality.
constexpr const char* kAbsent = "<absent>";
constexpr const char* kGood = "<good>";  // the text of SampleProfile(4)

// ReadFails breaks the first read of the profile file; ReadAndSetAsideFail also makes every rename
// fail, so the file can be neither read nor moved away.
enum class Fault { None, ReadFails, ReadAndSetAsideFail };
enum class Gives { Nothing, Main, Backup };

struct Case {
    const char* name;
    std::string main;    // the profile file's text, kAbsent or kGood
    std::string backup;  // the backup's text, kAbsent or kGood
    Fault fault;
    Gives gives;
};

// GoogleTest finds this by the argument's namespace and prints the case's name in messages instead
// of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Expands kGood alone. kAbsent would pass through as ordinary text, so callers test for it before
// writing a file.
std::string Text(const std::string& t) { return t == kGood ? ToProfileText(SampleProfile(4)) : t; }

// Binary mode keeps the bytes exactly as given, and the temporary stream closes at the end of the
// statement, so the file is complete before a load looks at it.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const fs::path& path) { return engine::ReadFile(path).value_or(kAbsent); }

// Matches the path as a substring of warnings and errors, so a message naming a longer path that
// begins with this one, such as its ".damaged-1" name, counts too.
bool AnyTroubleNames(const fs::path& path) {
    for (const auto& e : Log::Captured())
        if (e.level != LogLevel::Info && e.text.find(path.string()) != std::string::npos) return true;
    return false;
}

// The binary row passes its length of 4 because a string built from the bare literal would stop at
// the leading zero byte and be empty. 4294967296 is 2^32, one more than 32 unsigned bits can hold,
// and 1e999 is beyond a double. In the I/O error row both texts are good, so the fault alone makes
// the profile file unusable.
const Case kCases[] = {
    {"truncated file, good backup", "{\"deathCount\": 3, \"coinsColl", kGood, Fault::None, Gives::Backup},
    {"empty file, good backup", "", kGood, Fault::None, Gives::Backup},
    {"binary file, good backup", std::string("\x00\xff\xfe{", 4), kGood, Fault::None, Gives::Backup},
    {"truncated file, no backup", "{\"deathCount\": 3", kAbsent, Fault::None, Gives::Nothing},
    {"truncated file and backup", "{\"death", "{\"lastUpd", Fault::None, Gives::Nothing},
    {"wrong types in both", "{\"deathCount\": \"seven\"}", "{\"coinsCollected\": [true]}", Fault::None, Gives::Nothing},
    {"numbers out of range in both", "{\"deathCount\": 1e30}", "{\"deathCount\": 4294967296}", Fault::None,
     Gives::Nothing},
    {"number beyond any range", "{\"lastUpdated\": 1e999}", kGood, Fault::None, Gives::Backup},
    {"missing file, good backup", kAbsent, kGood, Fault::None, Gives::Backup},
    {"missing file, damaged backup", kAbsent, "[1, 2", Fault::None, Gives::Nothing},
    {"unreadable file (I/O error), good backup", kGood, kGood, Fault::ReadFails, Gives::Backup},
    {"good file, damaged backup", kGood, "{\"deathCount\": [", Fault::None, Gives::Main},
    {"unreadable file that cannot be set aside", "{\"deathCount\": 9}", kAbsent, Fault::ReadAndSetAsideFail,
     Gives::Nothing},
};

class DamagedProfileTest : public ::testing::TestWithParam<Case> {
protected:
    // The log capture and the save failures are shared by the whole process, so both are cleared
    // here to keep one case from seeing another's messages.
    void SetUp() override {
        Log::SetConsole(false);
        Log::ResetCapture();
        engine::SaveFailures::Reset();
    }
    // The hook refers to locals of the test body, so it must be gone once that body has returned.
    void TearDown() override {
        engine::SetFileFaultHook({});
        Log::SetConsole(true);
    }
};

TEST_P(DamagedProfileTest, LoadUsesAGoodCopyAndKeepsEveryUnreadableFile) {
    const Case& c = GetParam();
    const fs::path dir = FreshDirectory("damaged-profile");
    FileDataHandler handler(dir, kFile, false, "k4Rt");
    const fs::path file = handler.ProfilePath("p1"), backup = handler.BackupPath(file);
    if (c.main != kAbsent) Write(file, Text(c.main));
    if (c.backup != kAbsent) Write(backup, Text(c.backup));
    fs::create_directories(file.parent_path());
    int failedReads = 0;  // the I/O error of the profile file's first read
    if (c.fault != Fault::None)
        engine::SetFileFaultHook([&](engine::FileCall call, const fs::path& path) {
            // The counter moves only when the call is a read of the profile file, so the first
            // such read fails with EIO and later ones go through. Returning 0 lets a call proceed.
            if (call == engine::FileCall::Read && path == file && failedReads++ == 0) return EIO;
            if (c.fault == Fault::ReadAndSetAsideFail && call == engine::FileCall::Rename) return EROFS;
            return 0;
        });

    const std::optional<GameData> loaded = handler.Load("p1", true);
    if (c.gives == Gives::Backup) {
        EXPECT_EQ(loaded, FromProfileText<GameData>(Text(c.backup)));
    } else if (c.gives == Gives::Main) {
        EXPECT_EQ(loaded, FromProfileText<GameData>(Text(c.main)));
    } else {
        EXPECT_FALSE(loaded.has_value());
    }

    // Every file the load could not use still exists, byte for byte: in place when it could not be
    // moved, else under its first free ".damaged-n" name.
    const bool mainUnusable = c.main != kAbsent && (c.main != kGood || c.fault != Fault::None);
    const bool backupUnusable = c.backup != kAbsent && c.backup != kGood;
    if (c.fault == Fault::ReadAndSetAsideFail) {
        // Renames work again from here on, so it is not the simulated error that keeps the
        // following Save from replacing the file.
        engine::SetFileFaultHook({});
        EXPECT_EQ(Read(file), Text(c.main)) << "a file that could not be set aside is left in place";
        handler.Save(SampleProfile(1), "p1");
        EXPECT_EQ(Read(file), Text(c.main)) << "and no save of this run replaces it";
        EXPECT_TRUE(engine::SaveFailures::Any());
        // The remaining checks look for files under new names, which the failing renames made
        // impossible.
        return;
    }
    engine::SetFileFaultHook({});
    if (mainUnusable) {
        EXPECT_EQ(Read(file.string() + ".damaged-1"), Text(c.main));
        EXPECT_TRUE(AnyTroubleNames(file));
    }
    // When the load gave the profile file, a damaged backup was not needed, so that case is
    // checked at the end of the test instead.
    if (backupUnusable && c.gives == Gives::Nothing) {
        EXPECT_EQ(Read(backup.string() + ".damaged-1"), Text(c.backup));
        EXPECT_TRUE(AnyTroubleNames(backup));
    }
    if (c.gives == Gives::Backup) {
        EXPECT_EQ(Read(file), Text(c.backup)) << "the good backup takes the profile file's place";
        EXPECT_EQ(Read(backup), Text(c.backup));
    } else if (c.gives == Gives::Nothing) {
        EXPECT_EQ(Read(file), kAbsent) << "nothing is copied over or left in place of a damaged profile";
    }

    // A new game saved afterwards, and a second damage, leave what was set aside untouched.
    handler.Save(GameData{}, "p1");
    EXPECT_EQ(handler.Load("p1", true), GameData{});
    Write(file, "damaged again");
    EXPECT_TRUE(handler.Load("p1", true).has_value());
    // The number is the first free one. If the first load already set the profile file aside as
    // ".damaged-1", this second damage becomes ".damaged-2"; where the file was good or absent, it
    // becomes ".damaged-1".
    const std::string again = mainUnusable ? ".damaged-2" : ".damaged-1";
    EXPECT_EQ(Read(file.string() + again), "damaged again");
    if (mainUnusable) {
        EXPECT_EQ(Read(file.string() + ".damaged-1"), Text(c.main));
    }
    if (backupUnusable) {
        EXPECT_EQ(Read(backup.string() + ".damaged-1"), Text(c.backup)) << "a damaged backup is not saved over";
        EXPECT_TRUE(AnyTroubleNames(backup));
    }
    EXPECT_FALSE(engine::SaveFailures::Any());
}

// Test names may hold only letters, digits and underscores, so "empty file, good backup" becomes
// "emptyfilegoodbackup". Two case names that differ just in spaces or punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Profiles, DamagedProfileTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// A single Save has to leave a backup too, since the profile file is removed right after it and
// the listed data must still equal what was saved. This test has no fixture, so it switches the
// console log off and on itself.
TEST(DamagedProfileListTest, ADirectoryWithOnlyABackupIsListedFromIt) {
    Log::SetConsole(false);
    const fs::path dir = FreshDirectory("damaged-profile-list");
    FileDataHandler handler(dir, kFile, false, "k4Rt");
    handler.Save(SampleProfile(2), "p1");
    fs::remove(handler.ProfilePath("p1"));
    const ProfileList profiles = handler.LoadAllProfiles();
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].second, SampleProfile(2));
    Log::SetConsole(true);
}

}  // namespace
}  // namespace tricircuit::testing
