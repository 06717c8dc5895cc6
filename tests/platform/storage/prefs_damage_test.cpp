// Damaged and unreadable preferences files: a file that is not an object of keys is set aside byte for
// byte under a new name before the store starts empty; one bad value costs only its key (the file as it
// was is kept); a file that can be neither read nor set aside is never written. Messages name the file.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "platform/base/log.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/prefs.hpp"
#include "platform/storage/save_failures.hpp"
#include "support/engine_fixture.hpp"

namespace tricircuit::testing {
namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;

// An absent file reads as a marker text, which keeps it distinct from an empty file; the empty
// string is one of the damaged contents below.
std::string Read(const fs::path& path) { return engine::ReadFile(path).value_or("<absent>"); }

class PrefsDamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        Log::ResetCapture();
        // The failure list is static and outlives a test, so it is emptied here; later checks
        // count its entries and read the first one.
        engine::SaveFailures::Reset();
        dir = FreshDirectory("prefs-damage");
        file = dir / "prefs.json";
    }
    void TearDown() override {
        // Some hooks capture a test's locals by reference. Clearing the hook here also covers a
        // test that an ASSERT ended before its own reset.
        engine::SetFileFaultHook({});
        Log::SetConsole(true);
    }
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a store opens it.
    void Write(const std::string& text) const { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }
    bool ErrorNames(const fs::path& path) const { return Log::Contains(path.string(), LogLevel::Error); }

    fs::path dir, file;
};

TEST_F(PrefsDamageTest, AFileThatIsNotAnObjectOfKeysIsSetAsideAndTheStoreStartsEmpty) {
    // The last entry gives its length because it begins with a zero byte: built from the bare
    // literal it would be an empty string. 1e999 is valid JSON syntax but too large for a double.
    const std::string damaged[] = {"{\"Coins\": 12,",    "[1, 2]", "\"Coins\"",
                                   "{\"Coins\": 1e999}", "",       std::string("\x00\x01\xff", 3)};
    int n = 0;
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        Write(text);
        engine::Prefs prefs;
        prefs.Open(file);
        EXPECT_TRUE(prefs.values().empty());
        ++n;
        // Each damage gets a name of its own: the earlier ones are still there, byte for byte.
        const fs::path aside = file.string() + ".damaged-" + std::to_string(n);
        EXPECT_EQ(Read(aside), text);
        EXPECT_TRUE(ErrorNames(file) && ErrorNames(aside));
        // Flushing puts a good file back at the path, which shows that the store still works after
        // setting one aside. The next round's Write replaces it with new damage.
        prefs.SetInt("Coins", 500);
        ASSERT_TRUE(prefs.Flush());
    }
    EXPECT_EQ(Read(file.string() + ".damaged-1"), damaged[0]);
}

TEST_F(PrefsDamageTest, OneBadValueCostsOnlyItsKey) {
    // The large numbers would look like plausible integers if merely cut to size: 4294967296 is
    // 2^32 and would become 0, 18446744073709551611 is 2^64 - 5 and would become -5. -2147483649
    // is one below the smallest 32-bit int.
    const char* bad[] = {"1.5", "null", "4294967296", "18446744073709551611", "-2147483649", "{}",
                         "[7]", "true", "1e2"};
    for (const char* value : bad) {
        SCOPED_TRACE(value);
        // Starting from an empty directory makes the kept copy .damaged-1 in each round, whatever
        // the rounds before left behind.
        fs::remove_all(dir);
        fs::create_directories(dir);
        Log::ResetCapture();
        const std::string text = std::string("{\"Coins\": ") + value + ", \"Gems\": 7, \"LastDateTime\": \"x\"}";
        Write(text);
        engine::Prefs prefs;
        prefs.Open(file);
        EXPECT_EQ(prefs.GetInt("Coins", 500), 500);
        EXPECT_FALSE(prefs.HasKey("Coins"));
        EXPECT_EQ(prefs.GetInt("Gems", 10), 7);
        EXPECT_EQ(prefs.GetString("LastDateTime"), "x");
        EXPECT_TRUE(Log::Contains("key \"Coins\"", LogLevel::Error));
        EXPECT_TRUE(ErrorNames(file));
        EXPECT_EQ(Read(file.string() + ".damaged-1"), text) << "the file as it was is kept";
        prefs.SetInt("Coins", 600);
        ASSERT_TRUE(prefs.Flush());
        // A second store reads from disk, so this proves that the flush kept the untouched key as
        // well as the new value.
        engine::Prefs again;
        again.Open(file);
        EXPECT_EQ(again.GetInt("Coins"), 600);
        EXPECT_EQ(again.GetInt("Gems"), 7);
    }
}

TEST_F(PrefsDamageTest, IntegersAreReadExactlyAtTheEdgesOfTheRange) {
    Write("{\"a\": 2147483647, \"b\": -2147483648, \"c\": -0, \"d\": 0}");
    engine::Prefs prefs;
    prefs.Open(file);
    EXPECT_EQ(prefs.GetInt("a"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so its negated literal
    // would have a wider type.
    EXPECT_EQ(prefs.GetInt("b"), -2147483647 - 1);
    // The default of 5 tells a stored zero from a key that was dropped.
    EXPECT_EQ(prefs.GetInt("c", 5), 0);
    EXPECT_FALSE(fs::exists(file.string() + ".damaged-1"));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(PrefsDamageTest, AnUnreadableFileIsSetAsideOrElseNeverWritten) {
    const std::string text = "{\"Coins\": 4242}";
    // An I/O error on reading: the file goes aside whole and the store starts from defaults.
    Write(text);
    // The hook returns the errno to fail a call with, or 0 to let it through. Only reads of this
    // one path fail, so renaming it aside still works.
    engine::SetFileFaultHook([&](engine::FileCall call, const fs::path& p) {
        return call == engine::FileCall::Read && p == file ? EIO : 0;
    });
    engine::Prefs prefs;
    prefs.Open(file);
    engine::SetFileFaultHook({});
    EXPECT_EQ(prefs.GetInt("Coins", 500), 500);
    EXPECT_EQ(Read(file.string() + ".damaged-1"), text);
    EXPECT_TRUE(ErrorNames(file));

    // When it cannot be set aside either, the store never writes over it during the run, and says so once.
    Write(text);
    // Now renames fail too, whatever the path, which closes the way out that the first half used.
    engine::SetFileFaultHook([&](engine::FileCall call, const fs::path& p) {
        return call == engine::FileCall::Read && p == file ? EACCES : call == engine::FileCall::Rename ? EROFS : 0;
    });
    engine::Prefs locked;
    locked.Open(file);
    engine::SetFileFaultHook({});
    EXPECT_TRUE(locked.keepsUnreadFile());
    // Forgets what Open logged, so the count below covers the 100 flushes alone.
    Log::ResetCapture();
    for (int frame = 0; frame < 100; ++frame) {
        locked.SetInt("Coins", 500 + frame);
        EXPECT_FALSE(locked.Flush());
    }
    EXPECT_EQ(Read(file), text);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u) << "one line, not one per frame";
    // The 100 refused flushes share a single entry for the file.
    ASSERT_EQ(engine::SaveFailures::All().size(), 1u);
    EXPECT_EQ(engine::SaveFailures::All()[0].file, file.string());
}

TEST_F(PrefsDamageTest, StringsThatAreNotUtf8AreWrittenNotFatal) {
    engine::Prefs prefs;
    prefs.Open(file);
    prefs.SetString("Name", "bad \xff\xfe bytes");
    prefs.SetInt("Coins", 3);
    ASSERT_TRUE(prefs.Flush());
    engine::Prefs again;
    again.Open(file);
    EXPECT_EQ(again.GetInt("Coins"), 3);
    // Each invalid byte comes back as U+FFFD, which is EF BF BD in UTF-8, so two bad bytes become
    // six.
    EXPECT_EQ(again.GetString("Name"), "bad \xef\xbf\xbd\xef\xbf\xbd bytes");
}

TEST_F(PrefsDamageTest, AFailingWriteIsLoggedOnceAndTheLastGoodFileStays) {
    engine::Prefs prefs;
    prefs.Open(file);
    prefs.SetInt("Coins", 1);
    ASSERT_TRUE(prefs.Flush());
    const std::string good = Read(file);
    engine::SetFileFaultHook(
        [](engine::FileCall call, const fs::path&) { return call == engine::FileCall::Write ? ENOSPC : 0; });
    for (int frame = 0; frame < 50; ++frame) {
        // A new value each frame gives each flush something to write.
        prefs.SetInt("Coins", 2 + frame);
        EXPECT_FALSE(prefs.Flush());
    }
    engine::SetFileFaultHook({});
    EXPECT_EQ(Read(file), good);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_TRUE(ErrorNames(file));
    // A failed flush leaves the store dirty, so the next Flush writes the pending value without
    // another Set call.
    EXPECT_TRUE(prefs.dirty());
    EXPECT_TRUE(prefs.Flush()) << "the store saves again once the disk has room";
    EXPECT_TRUE(engine::SaveFailures::All().at(0).savedLater);
}

}  // namespace
}  // namespace tricircuit::testing
