#pragma once
#include "run_options.hpp"

namespace tricircuit {

// Runs the game as the options ask: builds the engine and its back-ends, loads the first scene and runs
// the frame loop until the run length is reached or the player quits. Returns the process exit code.
int Run(const RunOptions& options);

}  // namespace tricircuit
