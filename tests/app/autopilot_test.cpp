/*
 * Puts the autopilot in charge of a lone kart on an oval for 3000 frames, measuring its distance
 * from the centre line as it goes, and then checks that distance alongside the circuits, speed and
 * resets in the kart's report.
 */
#include "autopilot.hpp"

#include "vehicles/kart_fixture.hpp"
#include "vehicles/oval_race.hpp"

namespace tricircuit::testing {
namespace {

TEST_F(KartTest, TheAutopilotRacesCircuitsOfTheOvalWithoutResets) {
    const std::vector<ArcadeVehicleController*> karts = BuildOvalRace(Engine(), 1);
    ASSERT_EQ(karts.size(), 1u);
    std::unique_ptr<Autopilot> pilot = EnableAutopilot(Engine());
    const OvalTrack track;
    float worstOffset = 0.0f;
    for (int i = 0; i < 60 * 50; ++i) {
        Frames(1);
        glm::vec3 p, f;
        // Off the road's centre by at most half its width: the kart stays on the road.
        const glm::vec3 at = karts[0]->rb->position();
        float best = 1e9f;
        // The samples lie on the centre line, so the nearest one can overstate the distance to the
        // line but not understate it. Height is left out.
        for (float s = 0.0f; s < track.length(); s += 1.0f) {
            track.CentreAt(s, p, f);
            best = std::min(best, glm::distance(glm::vec2(at.x, at.z), glm::vec2(p.x, p.z)));
        }
        if (i % 30 == 0) worstOffset = std::max(worstOffset, best);
    }
    nlohmann::ordered_json report;
    AddKartsReport(Engine(), report);
    ASSERT_EQ(report["karts"].size(), 1u);
    RecordProperty("karts", report["karts"].dump());
    const auto& entry = report["karts"][0];
    EXPECT_EQ(entry["name"], "Kart 0");
    EXPECT_EQ(entry["player"], true);
    EXPECT_GE(entry["circuits"].get<int>(), 2) << entry.dump();
    EXPECT_EQ(entry["circuit_seconds"].size(), entry["circuits"].get<std::size_t>());
    EXPECT_GT(entry["top_speed"].get<float>(), 22.0f);
    EXPECT_EQ(entry["resets"], 0);
    EXPECT_LT(worstOffset, track.width * 0.5f) << "the kart left the road";
    // The checks above ask for at least two circuits and as many times, so a passing run has laps
    // to look at here.
    for (const auto& seconds : entry["circuit_seconds"]) EXPECT_LT(seconds.get<double>(), 30.0);
    // The engine belongs to the fixture and the pilot to this test, so the engine lets go of it
    // before the pointer is destroyed.
    Engine().RemoveSubsystem(pilot.get());
}

}  // namespace
}  // namespace tricircuit::testing
