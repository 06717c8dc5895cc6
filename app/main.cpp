#include "command_line.hpp"
#include "runner.hpp"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = tricircuit::ParseCommandLine(argc, argv, exitCode);
    if (!options) return exitCode;
    return tricircuit::Run(*options);
}
