#pragma once
// Helpers for the save-profile tests: a profile record with every kind of member filled in.
#include <string>

#include "playerdata/game_data.hpp"

namespace tricircuit::testing {

// A record that uses every member of the profile, varied by n so records of different n differ.
inline GameData SampleProfile(int n = 1) {
    GameData data;
    data.lastUpdated = -8585000000000000000LL + n;
    data.deathCount = n;
    data.playerPosition = {1.5f, -0.1f, 3.0f};
    for (int i = 0; i < 3 + n % 5; ++i)
        data.coinsCollected.Add("6f1c2b7e-0000-4000-8000-" + std::to_string(100000000000 + i), (i + n) % 2 == 0);
    SelrializableCarData jeep;
    jeep.ID = 5;
    jeep.mainMaterial = {2, "FF8000FF"};
    jeep.decalColorString = "FFFFFF80";
    jeep.decalIndex = n % 3 - 1;
    jeep.accersoriesParts = {{0, 2}, {3, n}};
    jeep.frontWheels = {2, 0, 4};
    jeep.rearWheels = {2, 1, -1};
    data.playerAttributesData.selrializableCarData.push_back(jeep);
    SelrializableCarData ctr;
    ctr.ID = 2;
    data.playerAttributesData.selrializableCarData.push_back(ctr);
    return data;
}

// The kill test's profiles: numbered by their death count, and from a few to a few dozen kilobytes, so
// that a kill often lands in the middle of writing one.
inline constexpr const char* kKillTestFile = "profile.json";
inline constexpr const char* kKillTestProfileId = "player";

inline GameData KillTestProfile(int n) {
    GameData data = SampleProfile(n);
    for (int i = 0; i < 50 + (n * 37) % 600; ++i)
        data.coinsCollected.Add("coin-" + std::to_string(i), (i * n) % 3 == 0);
    return data;
}

}  // namespace tricircuit::testing
