#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <random>

#include <fstream>

#include "platform/base/log.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/prefs.hpp"
#include "support/engine_fixture.hpp"

namespace tricircuit::testing {
namespace {

TEST(PrefsTest, KeepsIntsAndStringsApartAndReadsDefaults) {
    const auto dir = FreshDirectory("prefs");
    engine::Prefs prefs;
    prefs.Open(dir / "prefs.json");
    EXPECT_EQ(prefs.GetInt("Coins", 500), 500);
    EXPECT_FALSE(prefs.HasKey("Coins"));
    prefs.SetInt("Coins", -7);
    prefs.SetString("LastDateTime", "12/22/2026 23:10:00");
    EXPECT_EQ(prefs.GetString("Coins", "none"), "none") << "an integer key read as a string gives the default";
    EXPECT_EQ(prefs.GetInt("LastDateTime", 3), 3);
    ASSERT_TRUE(prefs.Flush());

    engine::Prefs again;
    again.Open(dir / "prefs.json");
    EXPECT_EQ(again.GetInt("Coins"), -7);
    EXPECT_EQ(again.GetString("LastDateTime"), "12/22/2026 23:10:00");
}

// A child process writes preferences in a tight burst, flushing every "frame", and is killed with SIGKILL
// at a random moment. The file must always hold one complete earlier state: both keys written together
// in a frame agree, and the counter never goes backwards across kills.
TEST(PrefsTest, SurvivesKillDuringABurstOfWrites) {
    const auto dir = FreshDirectory("prefs-kill");
    const auto file = dir / "prefs.json";
    std::mt19937 rng(42);
    int lastSeen = -1;
    // Each kill comes within the child's first few flushes, so many kills stay cheap.
    constexpr int kKills = 500;
    for (int round = 0; round < kKills; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::Log::SetConsole(false);
            engine::Prefs prefs;
            prefs.Open(file);
            if (write(ready[1], "r", 1) != 1) _exit(1);
            for (int frame = prefs.GetInt("frame", 0) + 1;; ++frame) {
                prefs.SetInt("frame", frame);
                prefs.SetString("echo", "frame " + std::to_string(frame));
                prefs.Flush();
            }
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        usleep(rng() % 3000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        engine::Prefs prefs;
        prefs.Open(file);
        const int frame = prefs.GetInt("frame", 0);
        if (frame > 0) {
            EXPECT_EQ(prefs.GetString("echo"), "frame " + std::to_string(frame));
        }
        EXPECT_GE(frame, lastSeen) << "a kill lost what an earlier frame had written";
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged-1")) << "a kill left a file that cannot be read";
        lastSeen = frame;
    }
    EXPECT_GT(lastSeen, 0);
    std::printf("[          ] %d kills, last complete frame %d\n", kKills, lastSeen);
}

TEST(AtomicFileTest, FailedWriteLeavesTheTargetUntouched) {
    const auto dir = FreshDirectory("atomic");
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "a.txt", "old"));
    // A directory where the temporary file must go makes the write fail before the target is touched.
    std::filesystem::create_directories(dir / "a.txt.tmp");
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomic(dir / "a.txt", "new", &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos);
    EXPECT_EQ(*engine::ReadFile(dir / "a.txt"), "old");
}

}  // namespace
}  // namespace tricircuit::testing
