#include "game_report.hpp"

#include <algorithm>
#include <cmath>

#include "autopilot.hpp"
#include "garage_report.hpp"
#include "platform/ui/text.hpp"
#include "race/level_manager.hpp"
#include "race/track/track_builder.hpp"
#include "race_driver.hpp"

namespace tricircuit {
namespace {

// The track being raced: its title, the length of its centre line and the lowest and highest points of
// its road, so worlds can be compared headless.
void AddTrackReport(nlohmann::ordered_json& report) {
    const LevelManager* level = LevelManager::Instance;
    const TrackLevel* track = level ? level->ActiveTrack() : nullptr;
    if (!track) return;
    const TrackBuilder* builder = track->gameObject()->GetComponent<TrackBuilder>();
    if (!builder || !builder->built()) return;
    const auto& rings = builder->rings();
    float low = rings.front().centre.y, high = low;
    for (const engine::TrackRing& ring : rings)
        for (const float side : {-1.0f, 1.0f}) {
            const float y = ring.Edge(side).y;
            low = std::min(low, y);
            high = std::max(high, y);
        }
    nlohmann::ordered_json entry;
    const engine::GameObject* title = track->gameObject()->Find("Title");
    const engine::Text* text = title ? title->GetComponent<engine::Text>() : nullptr;
    entry["name"] = text ? text->text : track->gameObject()->name;
    // Rounded to `per` parts of a metre: dividing keeps the figure as short as it reads.
    const auto rounded = [](float v, double per) { return std::round(static_cast<double>(v) * per) / per; };
    entry["length_m"] = rounded(rings.back().distance, 10.0);
    entry["min_height_m"] = rounded(low, 100.0);
    entry["max_height_m"] = rounded(high, 100.0);
    report["track"] = std::move(entry);
}

}  // namespace

void AddGameReport(engine::Engine& engine, nlohmann::ordered_json& report) {
    AddTrackReport(report);
    AddKartsReport(engine, report);
    AddCarAndDriverReport(engine, report);
    if (const RaceDriver* driver = engine.GetSubsystem<RaceDriver>()) driver->AddReport(engine, report);
}

}  // namespace tricircuit
