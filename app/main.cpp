#include <filesystem>

#include "command_line.hpp"
#include "runner.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Buffers of 128 KB and more (meshes, textures, a scene's text) get pages of their own that go back
    // whole when freed. Left to itself glibc raises this bar after the first such free, and the buffers
    // of every later scene load then land in the heap, where reload after reload fragments it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    int exitCode = 0;
    auto options = tricircuit::ParseCommandLine(argc, argv, exitCode);
    if (!options) return exitCode;
    const int code = tricircuit::Run(*options);
    // The demo race played on a scratch profile of its own; it goes with the run.
    if (options->demo) {
        std::error_code ec;
        std::filesystem::remove_all(options->dataDir, ec);
    }
    return code;
}
