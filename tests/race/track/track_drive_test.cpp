/*
 * Drives a kart round a generated track with a small steering loop, to show that the built road
 * carries it for a whole lap. The track joins the kart fixture's scene and the kart is set down on
 * the first ring. From there each pass aims at a ring ahead, runs one physics step, looks for the
 * road below and adds up the distance.
 */
#include <cmath>
#include <string>

#include "race/track/layers.hpp"
#include "race/track/track_builder.hpp"
#include "vehicles/kart_fixture.hpp"

namespace tricircuit::testing {
namespace {

// A hilly loop with banked bends, as the race scenes write tracks.
std::string Track() {
    std::string points;
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) / 12.0f * 6.2831853f;
        if (i) points += ", ";
        points += "{\"position\": [" + std::to_string(std::cos(a) * 120.0f) + ", " +
                  std::to_string(4.0f + 4.0f * std::sin(a * 2.0f)) + ", " + std::to_string(std::sin(a) * 80.0f) +
                  "], \"width\": 12, \"bank\": " + std::to_string(i % 3 == 0 ? 0.0f : 8.0f) + "}";
    }
    // Begins with a comma because StartRace puts it behind other objects in a list.
    return R"(, {"name": "Track", "components": [{"type": "TrackBuilder", "points": [)" + points + "]}]}";
}

class TrackDriveTest : public KartTest {};

TEST_F(TrackDriveTest, AKartSteeredAlongTheCentreLineLapsOnTheRoad) {
    StartRace(Track());
    // The flat test ground is not wanted here.
    Engine().Find("Ground")->SetActive(false);
    TrackBuilder* track = Engine().Find("Track")->GetComponent<TrackBuilder>();
    ASSERT_TRUE(track->built());
    const auto& rings = track->rings();
    kart->rb->SetPosition(rings[0].centre + glm::vec3(0, 0.8f, 0));
    const glm::quat facing = glm::quatLookAtLH(rings[0].forward, glm::vec3(0, 1, 0));
    kartObject->transform.SetRotation(facing);
    kart->carBody->transform().SetRotation(facing);
    Steps(5);

    std::size_t next = 4;
    int onRoad = 0, steps = 0;
    float travelled = 0.0f;
    glm::vec3 last = kart->rb->position();
    // The cap of 2000 steps lies above the 1750 accepted below, so a stuck kart ends the loop and
    // fails on distance.
    for (; steps < 50 * 40 && travelled < rings.back().distance; ++steps) {
        const glm::vec3 p = kart->rb->position();
        while (glm::length(rings[next % (rings.size() - 1)].centre - p) < 12.0f) ++next;
        // next keeps counting upwards and wraps at size - 1, which leaves out the last ring, the
        // one that closes the loop.
        const glm::vec3 to = rings[next % (rings.size() - 1)].centre - p;
        const glm::vec3 f = Heading();
        // Positive when the target lies to the right of the heading, negative to the left.
        const float side = glm::dot(glm::cross(f, to), glm::vec3(0, 1, 0));
        // Divided by the distance this is the sine of the angle to the target. Times 3, steering
        // is full from a sine of 1/3, about 19 degrees.
        Drive(std::clamp(side / glm::length(to) * 3.0f, -1.0f, 1.0f), 0.8f);
        Steps(1);
        engine::RaycastHit hit;
        if (world->Raycast(kart->rb->position(), {0, -1, 0}, hit, 2.0f, layers::kDrivableMask) &&
            hit.gameObject()->name == "Road")
            ++onRoad;
        travelled += glm::length(kart->rb->position() - last);
        last = kart->rb->position();
    }
    // A lap at kart speed, on the road nearly all the way (the line cuts a little over the kerbs).
    EXPECT_GE(travelled, rings.back().distance) << "after " << steps << " steps";
    EXPECT_LT(steps, 50 * 35);
    EXPECT_GT(onRoad, steps * 9 / 10);
}

}  // namespace
}  // namespace tricircuit::testing
