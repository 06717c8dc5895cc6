#include "platform/storage/prefs.hpp"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/storage/atomic_file.hpp"

namespace engine {

void Prefs::Open(const std::filesystem::path& file) {
    file_ = file;
    values_.clear();
    dirty_ = false;
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::string error;
    auto text = ReadFile(file_, &error);
    if (!text) {
        Log::Error("Preferences: " + error);
        return;
    }
    if (!Parse(*text, values_, error)) {
        Log::Error("Preferences file " + file_.string() + " is damaged (" + error +
                   "); starting from empty preferences, the damaged file is kept as .corrupt");
        values_.clear();
        std::filesystem::rename(file_, file_.string() + ".corrupt", ec);
    }
}

std::int32_t Prefs::GetInt(const std::string& key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return defaultValue;
}

void Prefs::SetInt(const std::string& key, std::int32_t value) {
    auto it = values_.find(key);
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
    std::string error;
    if (!WriteFileAtomic(file_, Serialise(values_), &error)) {
        Log::Error("Preferences could not be saved: " + error);
        return false;
    }
    dirty_ = false;
    return true;
}

bool Prefs::Parse(const std::string& text, std::map<std::string, Value>& out, std::string& error) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        // Parse again with exceptions for the line and column of the fault.
        try {
            (void)nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& e) {  // parse errors, and numbers out of any range
            error = e.what();
        }
        if (error.empty()) error = "not JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "expected an object of keys";
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        if (v.is_number_integer()) {
            const auto n = v.get<std::int64_t>();
            if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) {
                error = "key '" + it.key() + "': integer out of range";
                return false;
            }
            out[it.key()] = static_cast<std::int32_t>(n);
        } else if (v.is_string()) {
            out[it.key()] = v.get<std::string>();
        } else {
            error = "key '" + it.key() + "': expected an integer or a string";
            return false;
        }
    }
    return true;
}

std::string Prefs::Serialise(const std::map<std::string, Value>& values) {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    // Clang 14 cannot capture structured bindings, so the pair is named as a whole.
    for (const auto& entry : values)
        std::visit([&doc, &key = entry.first](const auto& v) { doc[key] = v; }, entry.second);
    return doc.dump(1) + "\n";
}

}  // namespace engine
