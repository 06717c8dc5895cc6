/*
 * Appends each ad-revenue report to the log as one JSON object on its own line, opening the file
 * anew for every call.
 */
#include "platform/services/ads/attribution_log.hpp"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/base/log.hpp"

namespace engine {

bool AttributionLog::TrackAdRevenue(const AdRevenueReport& report) const {
    nlohmann::ordered_json line;
    line["event"] = "ad_revenue";
    line["source"] = report.source;
    line["mediation"] = report.mediationType;
    line["revenue"] = report.revenue;
    line["currency"] = report.currency;
    // Starting from an explicit object makes a report without parameters write {} here, where a
    // default-constructed value would write null.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [key, value] : report.parameters) parameters[key] = value;
    line["parameters"] = std::move(parameters);
    std::ofstream out(file_, std::ios::app);
    if (out) out << line.dump() << '\n';
    if (!out) {
        Log::Warning("The ad revenue report could not be written to " + file_.string());
        return false;
    }
    return true;
}

}  // namespace engine
