/*
 * Exercises FileDataHandler directly on a fresh directory, without an engine or scene. Each
 * profile is a directory named by its identifier, holding the profile file and a backup beside it.
 * The tests write through the handler or place raw bytes by hand, then read files back and inspect
 * the captured log, because the handler reports failures there and does not throw them at the
 * caller. The log is shared by the process, so it is reset before each test and again wherever a
 * count must start from zero.
 */
#include "playerdata/file_data_handler.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/log.hpp"
#include "platform/storage/atomic_file.hpp"
#include "playerdata/profile_json.hpp"
#include "playerdata/tick_date.hpp"
#include "profile_test_support.hpp"
#include "support/engine_fixture.hpp"

namespace tricircuit {
namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;

constexpr const char* kFile = "profile.json";
// Four characters long, so the fifth character of a text meets the first letter again; the worked
// XOR example below depends on that.
constexpr const char* kCodeWord = "k4Rt";

class FileDataHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        Log::ResetCapture();
        dir = tricircuit::testing::FreshDirectory("profiles");
    }
    void TearDown() override { Log::SetConsole(true); }

    FileDataHandler Handler(bool scramble = false) const { return FileDataHandler(dir, kFile, scramble, kCodeWord); }
    fs::path File(const std::string& id) const { return dir / id / kFile; }
    fs::path Backup(const std::string& id) const { return dir / id / (std::string(kFile) + ".bak"); }
    // Creates the profile directory first, since opening a stream does not. Binary mode keeps the
    // bytes as given on platforms that translate line ends.
    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // An absent file reads as a marker text, so a comparison fails with a readable message. Two
    // absent files compare equal, so at least one must be known to exist.
    static std::string Read(const fs::path& path) { return engine::ReadFile(path).value_or("<missing>"); }
    // The captured warnings and errors, in order.
    static std::vector<engine::LogEntry> Trouble() {
        std::vector<engine::LogEntry> out;
        for (const auto& e : Log::Captured())
            if (e.level != LogLevel::Info) out.push_back(e);
        return out;
    }

    fs::path dir;
};

TEST_F(FileDataHandlerTest, SaveThenLoadGivesAnEqualRecord) {
    // Each pass uses its own identifier, so the second cannot succeed by reading what the first
    // one saved.
    for (bool scramble : {false, true}) {
        SCOPED_TRACE(scramble ? "scrambled" : "plain");
        FileDataHandler handler = Handler(scramble);
        const std::string id = scramble ? "scrambled" : "plain";
        const GameData data = tricircuit::testing::SampleProfile(3);
        handler.Save(data, id);
        const auto loaded = handler.Load(id, true);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(*loaded, data);
        EXPECT_EQ(Read(Backup(id)), Read(File(id)));
        const OrderedJson text = OrderedJson::parse(Read(File(id)), nullptr, false);
        // The plain file must parse and the scrambled one must not, so the discarded state has to
        // equal the flag.
        EXPECT_EQ(text.is_discarded(), scramble);
        EXPECT_TRUE(Trouble().empty());
    }
}

TEST_F(FileDataHandlerTest, ScramblingIsTheCharacterXorWithTheCodeWord) {
    const FileDataHandler handler = Handler(true);
    // '{' ^ 'k' = 0x10, '"' ^ '4' = 0x16, 'a' ^ 'R' = 0x33, '"' ^ 't' = 0x56, ':' ^ 'k' = 0x51
    EXPECT_EQ(handler.EncryptDecrypt("{\"a\":"), std::string("\x10\x16\x33\x56\x51"));
    // Characters beyond ASCII are scrambled as 16-bit codes: U+00E9 ^ 'k' = U+0082, written as UTF-8.
    EXPECT_EQ(handler.EncryptDecrypt("\xC3\xA9"), "\xC2\x82");
    // XOR with the same word twice restores the text. U+1F3CE is the pair D83C DFCE in 16-bit
    // codes; an ASCII letter changes at most the low seven bits, so both halves remain surrogates
    // and can be written and read again.
    const std::string text = "{\"name\": \"Zo\xC3\xAB \xF0\x9F\x8F\x8E\"}";
    EXPECT_EQ(handler.EncryptDecrypt(handler.EncryptDecrypt(text)), text);
}

TEST_F(FileDataHandlerTest, MissingProfileOrIdentifierGivesNothingSilently) {
    FileDataHandler handler = Handler();
    EXPECT_FALSE(handler.Load("", true).has_value());
    EXPECT_FALSE(handler.Load("nobody", true).has_value());
    handler.Save(GameData{}, "");
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_TRUE(Trouble().empty());
}

TEST_F(FileDataHandlerTest, IdentifiersThatAreNotDirectoryNamesAreRefused) {
    // The root lies one level below the test directory, so an accepted ".." would reach the file
    // written there as a witness.
    FileDataHandler handler = FileDataHandler(dir / "profiles", kFile, false, kCodeWord);
    handler.Save(GameData{}, "keep");
    Write(dir / kFile, "outside");
    // The third identifier leads back to the real profile "keep" by a detour, so deleting through
    // it would show in the last check.
    for (const char* id : {"..", ".", "../profiles/keep", "a/b"}) {
        Log::ResetCapture();
        handler.Delete(id);
        handler.Save(GameData{}, id);
        EXPECT_FALSE(handler.Load(id, true).has_value());
        // Delete, Save and Load each report one error, and the log is reset for each identifier,
        // which makes three.
        EXPECT_EQ(Log::Count(LogLevel::Error), 3u) << id;
    }
    EXPECT_EQ(Read(dir / kFile), "outside");
    EXPECT_TRUE(handler.Load("keep", true).has_value());
}

TEST_F(FileDataHandlerTest, SaveThatCannotBeVerifiedKeepsThePreviousFileAndBackup) {
    FileDataHandler handler = Handler();
    const GameData good = tricircuit::testing::SampleProfile(2);
    handler.Save(good, "p1");
    Log::ResetCapture();

    // A position that is not a number is written as null and cannot be read back.
    GameData broken = good;
    broken.playerPosition.x = std::numeric_limits<float>::quiet_NaN();
    // Makes the broken record differ from the good one in a plain number too, so a wrongly
    // replaced file would be noticed.
    broken.deathCount = 99;
    handler.Save(broken, "p1");

    const auto trouble = Trouble();
    ASSERT_EQ(trouble.size(), 1u);
    EXPECT_EQ(trouble[0].level, LogLevel::Error);
    EXPECT_EQ(trouble[0].text, "Error occured when trying to save data to file: " + File("p1").string() +
                                   "\nSave file could not be verified and backup could not be created.");
    EXPECT_EQ(FromProfileText<GameData>(Read(File("p1"))), good);
    EXPECT_EQ(FromProfileText<GameData>(Read(Backup("p1"))), good);

    // Even with no backup to roll back to, the good file is not replaced.
    fs::remove(Backup("p1"));
    handler.Save(broken, "p1");
    EXPECT_EQ(handler.Load("p1", true), good);
}

TEST_F(FileDataHandlerTest, SaveIntoAnUnwritablePlaceIsAnErrorAndChangesNothing) {
    FileDataHandler handler = Handler();
    // A regular file takes the name the profile directory needs, so the directory cannot be
    // created.
    Write(dir / "p1", "a file where the profile directory belongs");
    handler.Save(GameData{}, "p1");
    ASSERT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_TRUE(
        Trouble()[0].text.starts_with("Error occured when trying to save data to file: " + File("p1").string()));
    EXPECT_EQ(Read(dir / "p1"), "a file where the profile directory belongs");
}

TEST_F(FileDataHandlerTest, MostRecentProfileIsTheStrictlyLatestAndTheFirstListedOfEqualOnes) {
    FileDataHandler handler = Handler();
    EXPECT_EQ(handler.GetMostRecentlyUpdatedProfileId(), "");
    GameData data;
    // One moment is shared by the three profiles, which makes their dates exactly equal and leaves
    // the listing order to decide.
    const std::int64_t now = TickDate::Now();
    for (const char* id : {"a", "b", "c"}) {
        data.lastUpdated = now;
        handler.Save(data, id);
    }
    // Directory iteration has no promised order, so the test asks the handler which profile comes
    // first and does not assume "a".
    std::vector<std::string> listed;
    for (const auto& [id, profile] : handler.LoadAllProfiles()) listed.push_back(id);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(handler.GetMostRecentlyUpdatedProfileId(), listed.front());

    // The later date goes to the profile listed last, so it must win by date and not by position.
    data.lastUpdated = TickDate::ToBinary(std::chrono::system_clock::now() + std::chrono::hours(1));
    handler.Save(data, listed.back());
    EXPECT_EQ(handler.GetMostRecentlyUpdatedProfileId(), listed.back());
}

TEST_F(FileDataHandlerTest, ListingSkipsDirectoriesWithoutAProfile) {
    FileDataHandler handler = Handler();
    handler.Save(GameData{}, "p1");
    fs::create_directories(dir / "screenshots");
    // A plain file in the root is not a profile directory and must be passed over, while the empty
    // directory above earns a warning.
    Write(dir / "prefs.json", "{}");
    const ProfileList profiles = handler.LoadAllProfiles();
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].first, "p1");
    EXPECT_TRUE(
        Log::Contains("Skipping directory when loading all profiles because it does not contain data: screenshots",
                      LogLevel::Warning));
    // A root that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(FileDataHandler(dir / "absent", kFile, false, kCodeWord).LoadAllProfiles().empty());
}

TEST_F(FileDataHandlerTest, DeleteRemovesTheProfileDirectory) {
    FileDataHandler handler = Handler();
    handler.Save(GameData{}, "p1");
    handler.Delete("p1");
    EXPECT_FALSE(fs::exists(dir / "p1"));
    // The directory is already gone, so this second call takes the path that warns.
    handler.Delete("p1");
    EXPECT_TRUE(Log::Contains("Tried to delete profile data, but data was not found at path: " + File("p1").string(),
                              LogLevel::Warning));
}

TEST_F(FileDataHandlerTest, ReadsFilesWithAByteOrderMark) {
    FileDataHandler handler = Handler();
    // The first three bytes are the UTF-8 byte order mark. A hex escape runs on through following
    // hex digits; the brace is not one, so the literal need not be split.
    Write(File("p1"), "\xEF\xBB\xBF{\"deathCount\": 3}");
    ASSERT_TRUE(handler.Load("p1", true).has_value());
    EXPECT_EQ(handler.Load("p1", true)->deathCount, 3);
}

}  // namespace
}  // namespace tricircuit
