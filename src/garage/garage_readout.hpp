#pragma once
// The garage panel's readout of the car being edited: its name and stat bars, and for each option group
// the choice the car shows now (paint finish and colour, decal and its colour, wheels front and rear,
// the accessory on each point). It reads the garage controller's working copy every frame, so previews,
// applies, restores and car switches all show at once; the paint and decal spectra put their thumbs on
// the colours the car shows. The names are designer lists.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/geometry/mesh.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace tricircuit {

class CarProperties;
class ColorPickerWheelUI;

class GarageReadout : public engine::Component {
public:
    // Designer fields
    engine::Text* carNameText = nullptr;
    engine::Slider* topSpeedSlider = nullptr;
    engine::Slider* accelerationSlider = nullptr;
    engine::Slider* handlingSlider = nullptr;
    engine::Slider* toughnessSlider = nullptr;
    engine::Text* paintText = nullptr;
    engine::Image* paintSwatch = nullptr;  // takes the paint colour
    engine::Text* decalText = nullptr;
    engine::Image* decalSwatch = nullptr;       // takes the decal colour
    ColorPickerWheelUI* paintPicker = nullptr;  // its thumb shows the paint colour
    ColorPickerWheelUI* decalPicker = nullptr;  // its thumb shows the decal colour
    engine::Text* wheelsText = nullptr;
    engine::Text* accessoriesText = nullptr;
    std::vector<std::string> finishNames;          // by finish number
    std::vector<std::string> decalNames;           // by decal number
    std::vector<std::string> tyreNames;            // by tyre kind number
    std::vector<std::string> pointNames;           // by accessory point
    std::vector<engine::MeshPtr> accessoryMeshes;  // with accessoryNames, the accessory's name
    std::vector<std::string> accessoryNames;
    std::string noneName = "None";

    void LateUpdate() override;
    void DeclareFields(engine::FieldSet& f) override;

private:
    std::string NameAt(const std::vector<std::string>& names, int i) const;
    std::string Accessories(const CarProperties& garage) const;

    // The colours the spectra's thumbs were last put on (alpha 0: none yet).
    glm::vec4 shownPaint_{0.0f};
    glm::vec4 shownDecal_{0.0f};
};

}  // namespace tricircuit
