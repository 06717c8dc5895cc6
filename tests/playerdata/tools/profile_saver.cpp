// Saves the numbered kill-test profiles one after another, from a first number on, until it is killed.
// It writes "ready" on a line of its own before the first save, and after each save has returned the
// save's number on its own line to standard output.
//   profile_saver <data directory> <first number> <scramble 0|1> <code word>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/base/log.hpp"
#include "playerdata/file_data_handler.hpp"
#include "profile_test_support.hpp"

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    engine::Log::SetConsole(false);
    tricircuit::FileDataHandler handler(argv[1], tricircuit::testing::kKillTestFile, std::atoi(argv[3]) != 0, argv[4]);
    if (::write(STDOUT_FILENO, "ready\n", 6) < 0) return 1;
    for (int n = std::atoi(argv[2]);; ++n) {
        handler.Save(tricircuit::testing::KillTestProfile(n), tricircuit::testing::kKillTestProfileId);
        const std::string line = std::to_string(n) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
    }
}
