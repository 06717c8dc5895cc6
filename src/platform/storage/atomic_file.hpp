#pragma once
// Crash-safe file writes: the new content goes to a temporary file beside the target, is flushed to the
// disk, then renamed over the target, so a kill at any moment leaves either the old or the new file.
// Files that cannot be used are never deleted or overwritten: they are set aside under a new name.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Writes the whole text; on failure returns false and fills error (the target is left untouched).
bool WriteFileAtomic(const std::filesystem::path& path, const std::string& text, std::string* error = nullptr);
// Copies a file over another in the same crash-safe way.
bool CopyFileAtomic(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error = nullptr);
// Renames a file over another and makes the rename durable; false (and error) when it failed.
bool RenameFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error = nullptr);
// The whole file, or nothing when it cannot be read. errorNumber (when given) receives errno, so a
// missing file (ENOENT) can be told from one that exists but cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error = nullptr,
                                    int* errorNumber = nullptr);

// True for the errno of a read whose file is simply not there (a missing file or directory on its path).
bool IsNoSuchFile(int errorNumber);

// A name beside file that no file has yet: "<file>.damaged-<n>" with the smallest free n.
std::filesystem::path FreeAsideName(const std::filesystem::path& file);
// Moves a file that cannot be used to a new name of its own beside it (never replacing an earlier one
// set aside) and returns that name; nothing (and error) when it could not be moved.
std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& file, std::string* error = nullptr);
// Keeps a copy of a file's text under a new name of its own beside it, for a file that is about to be
// rewritten without some of its contents; nothing (and error) when the copy could not be written.
std::optional<std::filesystem::path> KeepCopyAside(const std::filesystem::path& file, const std::string& text,
                                                   std::string* error = nullptr);

// The persistent data directory: $XDG_DATA_HOME/tricircuit, else ~/.local/share/tricircuit.
std::filesystem::path DefaultDataDirectory();

// Fault injection for tests: the hook is asked before each system call of the functions above and
// returns 0 to let it run or an errno to make it fail with that error. An empty hook turns it off.
enum class FileCall { Open, Read, Write, Fsync, Rename };
using FileFaultHook = std::function<int(FileCall, const std::filesystem::path&)>;
void SetFileFaultHook(FileFaultHook hook);
const char* FileCallName(FileCall call);

}  // namespace engine
