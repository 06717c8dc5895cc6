#pragma once
// The preferences store: 32-bit integers and strings under text keys. Reads and writes take effect at
// once; the engine flushes changed contents at the end of every frame with an atomic write, so a kill at
// any moment keeps everything an earlier frame wrote.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class Prefs {
public:
    using Value = std::variant<std::int32_t, std::string>;

    // Reads the stored file (a missing file is an empty store; a damaged one is logged, kept aside as
    // ".corrupt" and replaced by an empty store).
    void Open(const std::filesystem::path& file);
    const std::filesystem::path& file() const { return file_; }

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
    void SetInt(const std::string& key, std::int32_t value);
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }

    bool dirty() const { return dirty_; }
    // Writes the store if it changed since the last flush; false (and a log line) when the write failed.
    bool Flush();
    const std::map<std::string, Value>& values() const { return values_; }

    // Parses the file format; false with a message naming the place on bad input.
    static bool Parse(const std::string& text, std::map<std::string, Value>& out, std::string& error);
    static std::string Serialise(const std::map<std::string, Value>& values);

private:
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

}  // namespace engine
