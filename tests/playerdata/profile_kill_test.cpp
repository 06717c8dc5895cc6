// Kills a process that saves profiles at random moments, hundreds of times, and loads after each kill:
// every load must give the last completed save or the one in flight, never a torn or missing profile.
// Each kill comes within the saver's first few saves (a save takes about 2 ms), so many kills stay cheap.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <random>
#include <thread>

#include "platform/base/log.hpp"
#include "playerdata/file_data_handler.hpp"
#include "profile_test_support.hpp"
#include "support/engine_fixture.hpp"

namespace tricircuit::testing {
namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;

constexpr const char* kCodeWord = "k4Rt";
constexpr int kCasesPerMode = 250;
constexpr int kMaxDelayMicroseconds = 6000;

// Starts the saver from the given number, waits for its "ready" and `savesFirst` completed saves, kills it
// after the delay and returns the last number it reported as saved (first - 1 when it reported none).
int SaveAndKill(const fs::path& dir, int first, bool scramble, std::chrono::microseconds delay, int savesFirst) {
    int out[2];
    if (::pipe(out) != 0) return -1;
    const std::string firstText = std::to_string(first);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(TRICIRCUIT_PROFILE_SAVER, TRICIRCUIT_PROFILE_SAVER, dir.c_str(), firstText.c_str(),
                scramble ? "1" : "0", kCodeWord, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    // The delay counts from the saver's "ready" (and the saves waited for), so it is spent saving rather
    // than starting, however slow the machine.
    std::string reported;
    char buffer[4096];
    while (std::count(reported.begin(), reported.end(), '\n') < 1 + savesFirst) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        reported.append(buffer, static_cast<std::size_t>(n));
    }
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        reported.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself: " << status;
    int last = first - 1;
    // Only whole lines count: the kill may cut the last one.
    for (std::size_t start = reported.find('\n') + 1, end; (end = reported.find('\n', start)) != std::string::npos;
         start = end + 1)
        last = std::stoi(reported.substr(start, end - start));
    return last;
}

TEST(ProfileKillTest, EveryLoadAfterAKillIsTheLastOrTheInFlightCompleteSave) {
    Log::SetConsole(false);
    std::mt19937 random(20261222);
    int cases = 0, midSave = 0, beforeFirstSave = 0, rollBacks = 0, totalSaves = 0;
    for (bool scramble : {false, true}) {
        const fs::path dir = FreshDirectory(scramble ? "kill-scrambled" : "kill-plain");
        const fs::path file = dir / kKillTestProfileId / kKillTestFile;
        FileDataHandler handler(dir, kKillTestFile, scramble, kCodeWord);
        int lastCompleted = 0;  // the number of the last save known to have finished
        for (int i = 0; i < kCasesPerMode; ++i) {
            SCOPED_TRACE("case " + std::to_string(i) + (scramble ? " scrambled" : " plain"));
            const int first = lastCompleted + 1;
            const auto delay =
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, kMaxDelayMicroseconds)(random));
            // Every tenth kill waits for a completed save first, so the kills check saved profiles on a
            // slow machine too, where a save can take longer than the longest delay.
            const int reported = SaveAndKill(dir, first, scramble, delay, i % 10 == 0 ? 1 : 0);
            ASSERT_GE(reported, first - 1);
            ++cases;
            totalSaves += reported - first + 1;
            const bool backupExisted = fs::exists(file.string() + ".bak");

            Log::ResetCapture();
            const std::optional<GameData> loaded = handler.Load(kKillTestProfileId, true);
            if (Log::Contains("Had to roll back", LogLevel::Warning)) ++rollBacks;
            if (!loaded) {
                EXPECT_FALSE(backupExisted) << "nothing loaded while a backup existed";
                EXPECT_EQ(reported, 0) << "nothing loaded after a completed save";
                ++beforeFirstSave;
                continue;
            }
            // The save in flight may have replaced the file before it could report.
            const int n = loaded->deathCount;
            EXPECT_TRUE(n == reported || n == reported + 1) << "loaded " << n << ", last reported " << reported;
            EXPECT_EQ(*loaded, KillTestProfile(n)) << "a torn or mixed profile";
            if (n == reported + 1) ++midSave;
            lastCompleted = std::max(n, reported);
        }
    }
    std::cout << "[ figures  ] kill cases tried: " << cases << ", saves completed: " << totalSaves
              << ", kills after the file was replaced but before the save returned: " << midSave
              << ", kills before any save: " << beforeFirstSave << ", roll-backs needed: " << rollBacks << "\n";
    ::testing::Test::RecordProperty("kill_cases", cases);
    // Kills that all fell before the first save would have checked nothing but the empty directory.
    EXPECT_LT(beforeFirstSave, cases / 2) << "most kills must land after a completed save";
    Log::SetConsole(true);
}

}  // namespace
}  // namespace tricircuit::testing
