#pragma once
// Saves that failed during the run, one entry per file. Each file's first failure is logged once (a full
// disk would otherwise repeat the error every frame); the run report lists them and a headless run that
// could not save exits non-zero.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct SaveFailure {
    std::string file;
    std::string error;        // the first failure's description
    int count = 0;            // failed attempts
    bool savedLater = false;  // a later save of the same file succeeded
};

class SaveFailures {
public:
    // Records a failed save; logs what (an error naming the file) only the first time the file fails.
    static void Record(const std::filesystem::path& file, const std::string& what);
    // Records a successful save of a file that failed before (nothing for files that never failed).
    static void Saved(const std::filesystem::path& file);
    static const std::vector<SaveFailure>& All();
    static bool Any() { return !All().empty(); }
    static void Reset();
};

}  // namespace engine
