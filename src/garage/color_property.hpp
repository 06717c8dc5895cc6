#pragma once
// On each paint and decal-colour button of the garage: the finish and colour the button offers.
#include "platform/core/component.hpp"
#include "vehicles/car_preset.hpp"

namespace tricircuit {

class ColorProperty : public engine::Component {
public:
    // Designer fields
    ColorSettingPtr colorSetting = std::make_shared<ColorSetting>();

    void DeclareFields(engine::FieldSet& f) override { f("colorSetting", colorSetting); }
};

}  // namespace tricircuit
