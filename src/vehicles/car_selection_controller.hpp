#pragma once
// Marks the root of a car model with the car it is, for the menu's showroom and the race scenes (which
// hold one model per car and show the selected one). The model's looks are applied by whoever owns them
// through onShown, which the race calls when it shows this model.
#include <functional>
#include <string>

#include "game/enums.hpp"
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class CarSelectionController : public engine::Component {
public:
    // Designer fields
    CarType carType = CarType::None;

    // Run-time state
    std::string carName;            // the car's name for reports; the car type's name until set
    std::function<void()> onShown;  // applies the model's stored appearance

    void DeclareFields(engine::FieldSet& f) override { f("carType", carType); }
};

// The name of a car type as the game writes it ("CTR", "MonsterTruck"); empty for None.
inline std::string CarTypeName(CarType type) {
    static const char* const names[] = {"",     "Dragon",    "CTR",          "Simple", "Kart4by4",
                                        "Jeep", "SportsCar", "MonsterTruck", "BirdCar"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < 9 ? names[i] : "";
}

}  // namespace tricircuit
