/*
 * Keeps one process-wide list of save failures, keyed by file path: Record adds or updates an
 * entry, and Saved marks it as recovered.
 */
#include "platform/storage/save_failures.hpp"

#include <algorithm>

#include "platform/base/log.hpp"

namespace engine {
namespace {

std::vector<SaveFailure>& List() {
    static std::vector<SaveFailure> list;
    return list;
}

SaveFailure* Find(const std::string& file) {
    auto it = std::ranges::find(List(), file, &SaveFailure::file);
    return it == List().end() ? nullptr : &*it;
}

}  // namespace

void SaveFailures::Record(const std::filesystem::path& file, const std::string& what) {
    if (SaveFailure* known = Find(file.string())) {
        // The first error text is kept. Clearing savedLater lets the next success be logged again.
        ++known->count;
        known->savedLater = false;
        return;
    }
    List().push_back({file.string(), what, 1, false});
    Log::Error(what);
}

void SaveFailures::Saved(const std::filesystem::path& file) {
    if (SaveFailure* known = Find(file.string()); known && !known->savedLater) {
        known->savedLater = true;
        // count is not reset by a success: 3 failures, a save, 2 more failures and a save log 5.
        Log::Info("Saved " + file.string() + " again after " + std::to_string(known->count) + " failed attempts");
    }
}

const std::vector<SaveFailure>& SaveFailures::All() { return List(); }
void SaveFailures::Reset() { List().clear(); }

}  // namespace engine
