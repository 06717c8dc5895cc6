/*
 * Keeps preferences in a sorted map in memory and stores them as one JSON object. Open loads the
 * file through ReadFile and Parse; if content is unusable, it sets the file aside, keeps a copy,
 * or sets keepUnread_ to block later writes. Setters mark the store dirty only on a real change,
 * and Flush writes the whole map. A failed Flush leaves the mark set, so the next call tries
 * again. Before Open names a file, Flush writes nothing and returns true.
 */
#include "platform/storage/prefs.hpp"

#include <cerrno>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/base/log.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/save_failures.hpp"

namespace engine {
namespace {

// The stored value of one key, or the reason it is not a 32-bit integer or a string. Numbers are read
// exactly: 2^32, 18446744073709551611 or 1.5 are damage, never wrapped or rounded.
std::variant<Prefs::Value, std::string> ReadValue(const nlohmann::json& v) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // The explicit Value wrapper matters: a bare std::string would select the variant's second
    // alternative and be taken for a reason.
    if (v.is_string()) return Prefs::Value(v.get<std::string>());
    // The parser stores non-negative integers as unsigned, and is_number_integer is true for them
    // too, so this test comes first. 3000000000 exceeds 2147483647 and is refused here; -5 goes to
    // the signed branch. Integers too large for 64 bits arrive as floats and are refused below.
    if (v.is_number_unsigned()) {
        const auto n = v.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(kMax)) return Prefs::Value(static_cast<std::int32_t>(n));
        return std::to_string(n) + " is beyond the 32-bit integer range";
    }
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        if (n >= kMin && n <= kMax) return Prefs::Value(static_cast<std::int32_t>(n));
        return std::to_string(n) + " is beyond the 32-bit integer range";
    }
    if (v.is_number_float()) return v.dump() + " is not an integer";
    return std::string("expected an integer or a string, found ") + v.type_name();
}

// Escapes text as a JSON string. Invalid UTF-8 is replaced instead of raising an exception, so one
// bad byte cannot stop a flush or a log message.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void Prefs::Open(const std::filesystem::path& file) {
    file_ = file;
    values_.clear();
    dirty_ = false;
    keepUnread_ = false;
    std::string error;
    int errorNumber = 0;
    auto text = ReadFile(file_, &error, &errorNumber);
    if (!text) {
        if (!IsNoSuchFile(errorNumber)) SetAsideUnreadable("cannot be read (" + error + ")");
        return;
    }
    std::vector<std::string> damaged;
    if (!Parse(*text, values_, error, &damaged)) {
        values_.clear();
        SetAsideUnreadable("is damaged (" + error + ")");
        return;
    }
    if (damaged.empty()) return;
    std::string list;
    for (const std::string& d : damaged) list += (list.empty() ? "" : "; ") + d;
    // The good keys stay; the file as it was is kept before the next flush rewrites it without them.
    std::string copyError;
    // The original stays in place and only the copy gets a new name. dirty_ stays false, so the
    // file is not rewritten until a setter changes something.
    if (auto aside = KeepCopyAside(file_, *text, &copyError)) {
        Log::Error("Preferences file " + file_.string() + ": " + list + ". These keys read their defaults; the " +
                   "file as it was is kept as " + aside->string());
    } else {
        keepUnread_ = true;
        Log::Error("Preferences file " + file_.string() + ": " + list + ". These keys read their defaults; " +
                   "no copy of the file could be kept (" + copyError +
                   "), so the preferences are not saved during this run");
    }
}

// On success keepUnread_ stays false, because the old path is now free and Flush may create a new
// file there. On failure the flag holds until the next Open.
void Prefs::SetAsideUnreadable(const std::string& why) {
    std::string error;
    if (auto aside = SetFileAside(file_, &error)) {
        Log::Error("Preferences file " + file_.string() + " " + why + "; it is kept as " + aside->string() +
                   " and the game starts from default preferences");
        return;
    }
    keepUnread_ = true;
    Log::Error("Preferences file " + file_.string() + " " + why + " and could not be set aside (" + error +
               "); the game starts from default preferences and does not save them during this run");
}

std::int32_t Prefs::GetInt(const std::string& key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // A value of the other type reads as the default; the string "5" is not converted to 5.
    if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return defaultValue;
}

void Prefs::SetInt(const std::string& key, std::int32_t value) {
    auto it = values_.find(key);
    // Equality compares the type as well, so writing 5 over "5" is a change, while writing 5 over
    // 5 leaves dirty_ alone and saves a disk write.
    if (it != values_.end() && it->second == Value(value)) return;
    values_[key] = value;
    dirty_ = true;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == Value(value)) return;
    values_[key] = value;
    dirty_ = true;
}

bool Prefs::Flush() {
    if (!dirty_ || file_.empty()) return true;
    // dirty_ stays set, so later calls come back here; SaveFailures counts the repeats and logs
    // only the first.
    if (keepUnread_) {
        SaveFailures::Record(file_, "Preferences are not saved to " + file_.string() +
                                        ": the file there could not be read and is kept as it is");
        return false;
    }
    std::string error;
    if (!WriteFileAtomic(file_, Serialise(values_), &error)) {
        SaveFailures::Record(file_, "Preferences could not be saved to " + file_.string() + ": " + error);
        return false;
    }
    SaveFailures::Saved(file_);
    dirty_ = false;
    return true;
}

// Expects out to be empty, since emplacing does not replace an existing key. Without damagedKeys,
// unreadable keys are dropped silently.
bool Prefs::Parse(const std::string& text, std::map<std::string, Value>& out, std::string& error,
                  std::vector<std::string>* damagedKeys) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        // Parse again with exceptions for the line and column of the fault.
        try {
            [[maybe_unused]] const auto again = nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& e) {  // parse errors, and numbers out of any range
            error = e.what();
        }
        if (error.empty()) error = "not JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = std::string("expected an object of keys, found ") + doc.type_name();
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        auto value = ReadValue(it.value());
        // The JSON object iterates in key order, the same order as out, so the end hint makes each
        // insertion constant time.
        if (auto* v = std::get_if<Value>(&value)) out.emplace_hint(out.end(), it.key(), std::move(*v));
        else if (damagedKeys) damagedKeys->push_back("key " + Quoted(it.key()) + ": " + std::get<std::string>(value));
    }
    return true;
}

// Keys come out in map order, so equal contents give equal bytes. Each key gets its own line,
// indented by one space; an empty map gives {} and a newline.
std::string Prefs::Serialise(const std::map<std::string, Value>& values) {
    // Written key by key: building one JSON object of many keys costs a search per key.
    std::string out = "{";
    bool first = true;
    for (const auto& entry : values) {
        out += first ? "\n " : ",\n ";
        first = false;
        out += Quoted(entry.first);
        out += ": ";
        if (const auto* n = std::get_if<std::int32_t>(&entry.second)) out += std::to_string(*n);
        else out += Quoted(std::get<std::string>(entry.second));
    }
    out += first ? "}\n" : "\n}\n";
    return out;
}

}  // namespace engine
