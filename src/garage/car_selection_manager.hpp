#pragma once
// The menu's car models: shows one at a time and remembers the selected car. A locked car can be shown
// and inspected but never becomes the selected car.
#include <vector>

#include "game/enums.hpp"
#include "platform/core/singleton.hpp"
#include "vehicles/car_model_parts.hpp"

namespace tricircuit {

class CarSelectionManager : public engine::Singleton<CarSelectionManager> {
public:
    // Run-time state
    CarSelectionController* currentPanel = nullptr;
    CarSelectionController* previousPanel = nullptr;
    std::vector<CarSelectionController*> allPanels;  // every model below the manager, inactive included

    void SwitchCar(CarType type);
    // Bound to the car-switch buttons with the car's number.
    void SwitchCarNumber(int type) { SwitchCar(static_cast<CarType>(type)); }

    void Awake() override;
    void DeclareFields(engine::FieldSet& f) override;
};

}  // namespace tricircuit
