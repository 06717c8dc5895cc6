// The command line: the input cut at NUL bytes is the argument list. Parsing must never crash, and
// whatever it accepts must be usable: a positive frame count, a finite run length and frame time in
// range, preference keys that are not empty, names and paths that are not empty.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "command_line.hpp"
#include "fuzz_support.hpp"

using tricircuit::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        // The parser's help and errors go to the standard streams; libFuzzer's own report uses stdio.
        std::cout.rdbuf(nullptr);
        std::cerr.rdbuf(nullptr);
        return true;
    }();
    (void)quiet;
    std::vector<std::string> args = tricircuit::fuzz::Parts(data, size, 1);
    if (args.size() > 64) args.resize(64);
    args.insert(args.begin(), "tricircuit");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int exitCode = 0;
    const auto options = tricircuit::ParseCommandLine(static_cast<int>(args.size()), argv.data(), exitCode);
    if (!options) return 0;
    Require(!options->frames || *options->frames > 0, "a frame count is positive");
    Require(!options->seconds || (std::isfinite(*options->seconds) && *options->seconds > 0.0),
            "a run length is finite and positive");
    Require(std::isfinite(options->frameTime) && options->frameTime >= 0.0001f && options->frameTime <= 1.0f,
            "the frame time is finite and in range");
    Require(!options->dataDir.empty(), "a data directory is named");
    for (const auto& [key, value] : options->prefs) Require(!key.empty(), "a preference key is not empty");
    return 0;
}
