// Makes each system call of a save fail in turn (open, write, fsync and rename, every time one of them
// is made during the save) for the preferences and the profile, and checks each time that the last good
// state survives: it loads back whole, the failure is recorded, and the next save without a fault works.
#include <gtest/gtest.h>

#include <cerrno>
#include <iostream>

#include "platform/base/log.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/prefs.hpp"
#include "platform/storage/save_failures.hpp"
#include "playerdata/file_data_handler.hpp"
#include "profile_test_support.hpp"
#include "support/engine_fixture.hpp"

namespace tricircuit::testing {
namespace {

namespace fs = std::filesystem;
using engine::FileCall;
using engine::Log;

constexpr FileCall kCalls[] = {FileCall::Open, FileCall::Write, FileCall::Fsync, FileCall::Rename};

// Fails the n-th call (1-based) of one kind from now on; counts the calls of that kind.
struct Fault {
    FileCall call;
    int nth;
    int seen = 0;
    bool fired = false;
    void Install() {
        engine::SetFileFaultHook([this](FileCall c, const fs::path&) {
            if (c != call || ++seen != nth) return 0;
            fired = true;
            return call == FileCall::Write ? ENOSPC : EIO;
        });
    }
};

class SaveFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        Log::ResetCapture();
    }
    void TearDown() override {
        engine::SetFileFaultHook({});
        Log::SetConsole(true);
    }
    // Runs save() with each call failing in turn (after prepare(), which runs without faults), checking
    // after each. Returns the faults injected.
    template <class Prepare, class Save, class Check>
    int EachFault(Prepare prepare, Save save, Check check) {
        int injected = 0;
        for (FileCall call : kCalls) {
            for (int nth = 1;; ++nth) {
                SCOPED_TRACE(std::string(engine::FileCallName(call)) + " #" + std::to_string(nth));
                engine::SaveFailures::Reset();
                prepare();
                Fault fault{call, nth};
                fault.Install();
                save();
                engine::SetFileFaultHook({});
                if (!fault.fired) break;
                ++injected;
                EXPECT_TRUE(engine::SaveFailures::Any()) << "the failed save is recorded";
                check(nth);
            }
        }
        return injected;
    }
};

TEST_F(SaveFaultTest, PreferencesKeepTheLastGoodStateWhicheverCallFails) {
    const fs::path file = FreshDirectory("fault-prefs") / "prefs.json";
    engine::Prefs prefs;
    prefs.Open(file);
    prefs.SetInt("Coins", 4242);
    prefs.SetString("LastDateTime", "good");
    ASSERT_TRUE(prefs.Flush());
    std::string good;
    bool flushed = false;
    int round = 0;
    const int injected =
        EachFault([&] { good = *engine::ReadFile(file); },  // the last good state, whichever save wrote it
                  [&] {
                      prefs.SetInt("Coins", 1000 + ++round);
                      prefs.SetString("LastDateTime", "new " + std::to_string(round));
                      flushed = prefs.Flush();
                  },
                  [&](int) {
                      EXPECT_FALSE(flushed);
                      EXPECT_EQ(engine::ReadFile(file), good) << "byte for byte";
                      EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
                  });
    EXPECT_GE(injected, 4);
    ASSERT_TRUE(prefs.Flush());
    engine::Prefs again;
    again.Open(file);
    EXPECT_EQ(again.GetInt("Coins"), 1000 + round);
    std::cout << "[ figures  ] preference save faults survived: " << injected << "\n";
    ::testing::Test::RecordProperty("prefs_faults", injected);
}

TEST_F(SaveFaultTest, TheProfileKeepsTheLastGoodStateWhicheverCallFails) {
    for (bool scramble : {false, true}) {
        SCOPED_TRACE(scramble ? "scrambled" : "plain");
        const fs::path dir = FreshDirectory(scramble ? "fault-profile-scrambled" : "fault-profile");
        FileDataHandler handler(dir, "profile.json", scramble, "k4Rt");
        const fs::path file = handler.ProfilePath("p"), backup = handler.BackupPath(file);
        handler.Save(SampleProfile(1), "p");
        GameData last = SampleProfile(1);
        int round = 1;
        const int injected =
            EachFault([&] { last = *handler.Load("p", true); }, [&] { handler.Save(SampleProfile(++round), "p"); },
                      [&](int) {
                          // The failed save is either not there at all or, when only the
                          // backup's refresh failed, complete in the profile file.
                          const std::optional<GameData> loaded = handler.Load("p", true);
                          ASSERT_TRUE(loaded.has_value());
                          EXPECT_TRUE(*loaded == last || *loaded == SampleProfile(round));
                          EXPECT_FALSE(fs::exists(file.string() + ".damaged-1"));
                          EXPECT_FALSE(fs::exists(backup.string() + ".damaged-1"));
                      });
        EXPECT_GE(injected, 8) << "a save writes the profile and then its backup";
        handler.Save(SampleProfile(100), "p");
        EXPECT_EQ(handler.Load("p", true), SampleProfile(100));
        EXPECT_EQ(engine::ReadFile(backup), engine::ReadFile(file));
        std::cout << "[ figures  ] profile save faults survived (" << (scramble ? "scrambled" : "plain")
                  << "): " << injected << "\n";
        ::testing::Test::RecordProperty(scramble ? "profile_faults_scrambled" : "profile_faults", injected);
    }
}

}  // namespace
}  // namespace tricircuit::testing
