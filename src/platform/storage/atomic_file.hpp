#pragma once
// Crash-safe file writes: the new content goes to a temporary file beside the target, is flushed to the
// disk, then renamed over the target, so a kill at any moment leaves either the old or the new file.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Writes the whole text; on failure returns false and fills error (the target is left untouched).
bool WriteFileAtomic(const std::filesystem::path& path, const std::string& text, std::string* error = nullptr);
// Copies a file over another in the same crash-safe way.
bool CopyFileAtomic(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error = nullptr);
// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error = nullptr);

// The persistent data directory: $XDG_DATA_HOME/tricircuit, else ~/.local/share/tricircuit.
std::filesystem::path DefaultDataDirectory();

}  // namespace engine
