#pragma once
// The preferences store: 32-bit integers and strings under text keys. Reads and writes take effect at
// once; the engine flushes changed contents at the end of every frame with an atomic write, so a kill at
// any moment keeps everything an earlier frame wrote.
//
// A stored file is never lost: a file that cannot be read or parsed is set aside under a new name before
// the store starts empty; a value that is not a 32-bit integer or a string costs only its key (the file
// as it was is kept under a new name). When a file can neither be read nor set aside, the store is not
// saved during the run, so the file stays as it is.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Prefs {
public:
    using Value = std::variant<std::int32_t, std::string>;

    // Reads the stored file (a missing file is an empty store).
    void Open(const std::filesystem::path& file);
    const std::filesystem::path& file() const { return file_; }

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
    void SetInt(const std::string& key, std::int32_t value);
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }

    bool dirty() const { return dirty_; }
    // True when the stored file could not be read nor set aside: the store then never writes it.
    bool keepsUnreadFile() const { return keepUnread_; }
    // Writes the store if it changed since the last flush; false when the write failed (the failure is
    // recorded with the run's save failures and logged the first time).
    bool Flush();
    const std::map<std::string, Value>& values() const { return values_; }

    // Parses the file format. False (with a message naming the place) when the text is not an object of
    // keys at all; otherwise the readable keys go to out and each damaged one, with the reason, to
    // damagedKeys (when given).
    static bool Parse(const std::string& text, std::map<std::string, Value>& out, std::string& error,
                      std::vector<std::string>* damagedKeys = nullptr);
    static std::string Serialise(const std::map<std::string, Value>& values);

private:
    void SetAsideUnreadable(const std::string& why);

    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool keepUnread_ = false;
};

}  // namespace engine
