#pragma once
// The save-profile record: the customised cars and the values of the coin pickups and counters.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "playerdata/attributes_data.hpp"
#include "playerdata/serializable_dictionary.hpp"

namespace tricircuit {

struct GameData {
    std::int64_t lastUpdated = 0;  // moment of the last save, in the tick date form
    int deathCount = 0;
    glm::vec3 playerPosition{0.0f};                            // kept in the file; nothing reads it
    SerializableDictionary<std::string, bool> coinsCollected;  // per coin id: collected or not
    AttributesData playerAttributesData;
    OrderedJson unknownMembers = OrderedJson::object();  // members this version does not know, kept as read

    // The share of collected coins in percent (rounded down), or -1 when no coin is known.
    int GetPercentageComplete() const;
    AttributesData& GetPlayerAttributes() { return playerAttributesData; }

    template <class V>
    void Members(V& v) {
        v("lastUpdated", lastUpdated)("deathCount", deathCount)("playerPosition", playerPosition)(
            "coinsCollected", coinsCollected)("playerAttributesData", playerAttributesData);
    }
    bool operator==(const GameData&) const = default;
};

}  // namespace tricircuit
