#include "report.hpp"

#include "platform/core/log.hpp"
#include "platform/storage/atomic_file.hpp"

namespace tricircuit {

nlohmann::ordered_json BuildReport(engine::Engine& engine, const RunFigures& figures) {
    using engine::LogLevel;
    nlohmann::ordered_json report;
    report["frames"] = figures.frames;
    report["simulated_seconds"] = figures.simulatedSeconds;
    report["wall_seconds"] = figures.wallSeconds;
    report["scene"] = engine.activeScene() ? engine.activeScene()->name : "";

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

    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    for (const auto& [key, value] : engine.prefs.values())
        std::visit([&](const auto& v) { prefs[key] = v; }, value);
    report["prefs"] = std::move(prefs);
    return report;
}

bool WriteReport(const std::filesystem::path& file, const nlohmann::ordered_json& report) {
    std::string error;
    if (engine::WriteFileAtomic(file, report.dump(2) + "\n", &error)) return true;
    engine::Log::Error("The run report could not be written: " + error);
    return false;
}

}  // namespace tricircuit
