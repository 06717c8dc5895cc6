#pragma once
// What the fuzz targets share: a scratch directory in memory (so file work stays fast) and a quiet log.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/log.hpp"

namespace tricircuit::fuzz {

// A fresh directory for the whole run, under /dev/shm when the machine has it.
inline std::filesystem::path ScratchDirectory(const char* name) {
    const std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/tricircuit-fuzz-" + name + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    engine::Log::SetConsole(false);
    return pattern;
}

// Ends the run with a message when a property of the code under test does not hold.
inline void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

}  // namespace tricircuit::fuzz
