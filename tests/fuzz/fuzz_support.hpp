#pragma once
// What the fuzz targets share: a scratch directory in memory (so file work stays fast) and a quiet log.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/base/log.hpp"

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

// The input cut at NUL bytes into at least n parts (missing ones are empty).
inline std::vector<std::string> Parts(const std::uint8_t* data, std::size_t size, std::size_t n) {
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) parts.emplace_back();
        else parts.back().push_back(static_cast<char>(data[i]));
    }
    if (parts.size() < n) parts.resize(n);
    return parts;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The contents of every file below dir.
inline std::multiset<std::string> Contents(const std::filesystem::path& dir) {
    std::multiset<std::string> out;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::ifstream in(it->path(), std::ios::binary);
        out.insert(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    return out;
}

}  // namespace tricircuit::fuzz
