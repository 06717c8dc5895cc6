#pragma once
// The checkpoint readout: five times a second it orders the karts by the last checkpoint each has left
// and shows the player's place out of 5. Its registration list is also the result table's row order.
#include <utility>
#include <vector>

#include "platform/core/fields.hpp"
#include "platform/core/singleton.hpp"

namespace tricircuit {

class CarDataHolder;
class HUD;

class RaceManager : public engine::Singleton<RaceManager> {
public:
    // Designer fields
    std::vector<CarDataHolder*> allCars;  // the AI karts' records; the race controller appends the player's

    // Run-time state
    std::vector<CarDataHolder*> carOrder;  // allCars as it was before the first frame; never reordered
    // The working ranking, rebuilt at every step in ranking order (checkpoint number as value).
    std::vector<std::pair<CarDataHolder*, float>> dict;

    void Start() override;
    void DeclareFields(engine::FieldSet& f) override;

    void ManualUpdate();
    // The readout's text for the current ranking, such as "1/5".
    std::string PlaceText() const;

private:
    HUD* hud = nullptr;
    CarDataHolder* playerCar = nullptr;
};

}  // namespace tricircuit
