#pragma once
// The local attribution service: each ad-revenue report is one JSON line appended to attribution.jsonl
// in the data directory, where a later upload (or a test) reads it.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AdRevenueReport {
    std::string source;         // the mediation service's name
    std::string mediationType;  // how the revenue was mediated
    double revenue = 0.0;
    std::string currency;
    std::vector<std::pair<std::string, std::string>> parameters;  // extra text parameters, in order
};

class AttributionLog {
public:
    static constexpr const char* kFileName = "attribution.jsonl";
    static constexpr const char* kQuantityKey = "quantity";

    explicit AttributionLog(std::filesystem::path dataDir) : file_(std::move(dataDir) / kFileName) {}
    // False, with a warning, when the line could not be written.
    bool TrackAdRevenue(const AdRevenueReport& report) const;
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace engine
