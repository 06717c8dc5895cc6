#pragma once
#include <optional>

#include "run_options.hpp"

namespace tricircuit {

// Parses the command line; nothing (with exitCode set) when the program should stop at once: --help,
// --version or a bad argument.
std::optional<RunOptions> ParseCommandLine(int argc, char** argv, int& exitCode);

}  // namespace tricircuit
