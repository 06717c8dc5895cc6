/*
 * Compares the asset file of layer names with the constants compiled into the game, so that an
 * entry renamed, renumbered, added or removed in the file fails here.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "race/track/layers.hpp"
#include "support/engine_fixture.hpp"

namespace tricircuit::testing {
namespace {

// Scene files name layers through assets/layers.json; the code uses the numbers of layers.hpp.
TEST(Layers, TheNamesFileAgreesWithTheGamesLayerNumbers) {
    std::ifstream in(AssetDirectory() / "layers.json");
    const auto doc = nlohmann::json::parse(in);
    const std::pair<const char*, int> expected[] = {
        {"Default", layers::kDefault}, {"IgnoreRaycast", layers::kIgnoreRaycast},
        {"Road", layers::kRoad},       {"OffRoad", layers::kOffRoad},
        {"Kart", layers::kKart},       {"Projectile", layers::kProjectile},
        {"Wall", layers::kWall},       {"SurfaceTrigger", layers::kSurfaceTrigger},
    };
    // The size check finds names in the file that this table lacks, which the loop below would not
    // look up.
    EXPECT_EQ(doc["layers"].size(), std::size(expected));
    // A name missing from the file reads as -1 and fails as a mismatch under that name.
    for (const auto& [name, number] : expected) EXPECT_EQ(doc["layers"].value(name, -1), number) << name;
}

}  // namespace
}  // namespace tricircuit::testing
