#pragma once
// The wheel switcher of one car model: its wheel objects split by axle, and the garage's wheel preview.
#include <vector>

#include "platform/core/component.hpp"
#include "vehicles/car_model_parts.hpp"

namespace tricircuit {

class WheelCustomization : public engine::Component {
public:
    // Run-time state
    std::vector<WheelType*> FrontWheels;
    std::vector<WheelType*> RearWheels;

    // Shows every wheel of the choice's axle and kind with the choice's mesh, hides the other kinds.
    void ChangeTyreMesh(const WheelType& choice);

    void Awake() override;
};

}  // namespace tricircuit
