/*
 * Builds the run report as JSON and writes it to disk. BuildReport combines the runner's figures
 * with the log, the preferences and the record of failed saves, all as they stand at the time of
 * the call. WriteReport turns the finished JSON into text and hands it to the atomic file writer.
 */
#include "report.hpp"

#include "platform/base/log.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/save_failures.hpp"

namespace tricircuit {

nlohmann::ordered_json BuildReport(engine::Engine& engine, const RunFigures& figures) {
    using engine::LogLevel;
    // ordered_json keeps the order of insertion, so the statements below set the order of the
    // file.
    nlohmann::ordered_json report;
    report["frames"] = figures.frames;
    report["simulated_seconds"] = figures.simulatedSeconds;
    report["wall_seconds"] = figures.wallSeconds;
    report["scene"] = figures.scene;
    report["scenes"] = figures.scenes;

    nlohmann::ordered_json log;
    log["info"] = engine::Log::Count(LogLevel::Info);
    log["warning"] = engine::Log::Count(LogLevel::Warning);
    log["error"] = engine::Log::Count(LogLevel::Error);
    nlohmann::ordered_json warnings = nlohmann::ordered_json::array(), errors = nlohmann::ordered_json::array();
    for (const engine::LogEntry& e : engine::Log::Captured()) {
        if (e.level == LogLevel::Warning) warnings.push_back(e.text);
        if (e.level == LogLevel::Error) errors.push_back(e.text);
    }
    log["warnings"] = std::move(warnings);
    log["errors"] = std::move(errors);
    report["log"] = std::move(log);

    // The keys are unique already: appended in place, as a search per key would make this quadratic.
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    // The object type derives from a vector of pairs, and this reference to that base bypasses the
    // key search. It points into prefs, so it must not be used after the move below.
    auto& pairs =
        static_cast<nlohmann::ordered_json::object_t::Container&>(prefs.get_ref<nlohmann::ordered_json::object_t&>());
    pairs.reserve(engine.prefs.values().size());
    for (const auto& entry : engine.prefs.values())
        std::visit([&pairs, &entry](const auto& v) { pairs.emplace_back(entry.first, v); }, entry.second);
    report["prefs"] = std::move(prefs);

    nlohmann::ordered_json failures = nlohmann::ordered_json::array();
    for (const engine::SaveFailure& f : engine::SaveFailures::All())
        failures.push_back(
            {{"file", f.file}, {"error", f.error}, {"attempts", f.count}, {"saved_later", f.savedLater}});
    report["save_failures"] = std::move(failures);
    return report;
}

bool WriteReport(const std::filesystem::path& file, const nlohmann::ordered_json& report) {
    std::string error;
    // Log lines may quote bytes of damaged files that are not UTF-8: they are written as U+FFFD.
    const std::string text = report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    if (engine::WriteFileAtomic(file, text, &error)) return true;
    // The text is already made by now, so this error reaches the log but not the report.
    engine::Log::Error("The run report could not be written: " + error);
    return false;
}

}  // namespace tricircuit
