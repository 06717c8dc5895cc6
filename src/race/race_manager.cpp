#include "race/race_manager.hpp"

#include <utility>

#include "race/car_data_holder.hpp"
#include "race/hud.hpp"

namespace tricircuit {

void RaceManager::DeclareFields(engine::FieldSet& f) {
    f("hud", hud)("allCars", allCars);
    f.Operation("ManualUpdate", &RaceManager::ManualUpdate);
}

void RaceManager::Start() {
    carOrder = allCars;
    for (CarDataHolder* car : allCars)
        if (car && car->gameObject()->CompareTag("Player")) {
            playerCar = car;
            break;
        }
    InvokeRepeating("ManualUpdate", 0.5f, 0.2f);
}

void RaceManager::ManualUpdate() {
    dict.clear();
    for (CarDataHolder* car : allCars)
        if (car) dict.emplace_back(car, static_cast<float>(car->currentWaypoint));
    // An insertion sort: stable like the readout needs, and unlike std::stable_sort it takes no buffer
    // from the heap five times a second.
    for (std::size_t i = 1; i < dict.size(); ++i)
        for (std::size_t j = i; j > 0 && dict[j].second < dict[j - 1].second; --j) std::swap(dict[j], dict[j - 1]);
    if (hud) hud->HudUpdate(PlaceText());
}

// The readout always counts five karts: the place is 5 minus the player's index in ascending order.
std::string RaceManager::PlaceText() const {
    int a = -1;
    for (std::size_t i = 0; i < dict.size(); ++i)
        if (dict[i].first->gameObject()->CompareTag("Player")) a = static_cast<int>(i);
    return std::to_string(5 - a) + "/5";
}

}  // namespace tricircuit
