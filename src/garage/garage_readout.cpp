/*
 * Copies the garage's current state into the panel's widgets once per frame, after the regular
 * updates. LateUpdate pulls the stats and the working copy of the car from CarProperties, turns
 * numbers into names through NameAt and passes the results to small helpers that skip widgets that
 * are not set. The spectra are the exception to plain copying: their last shown colours are
 * remembered, so a thumb is moved just when the car's colour changes.
 */
#include "garage/garage_readout.hpp"

#include "garage/car_properties.hpp"
#include "garage/color_picker_wheel_ui.hpp"

namespace tricircuit {

namespace {

// Called every frame, so the text is set only when it differs.
void Write(engine::Text* text, const std::string& value) {
    if (text && text->text != value) text->SetText(value);
}

// The bar is display only here; its change listeners must not take the refresh for player input.
void Fill(engine::Slider* bar, float value) {
    if (bar) bar->SetValueWithoutNotify(value);
}

void Tint(engine::Image* swatch, glm::vec4 color) {
    if (swatch) swatch->color = glm::vec4(glm::vec3(color), 1.0f);
}

// A spectrum's thumb goes to the car's colour whenever that changes (a car switch, a palette swatch, a
// restore on leaving); the spectrum's own picks are already under the thumb and leave it there.
void Point(ColorPickerWheelUI* picker, glm::vec4 color, glm::vec4& shown) {
    // Alpha is fixed at 1, so a change of alpha alone moves nothing, and the initial shown value
    // with alpha 0 can never match: the first call always reaches the picker.
    const glm::vec4 opaque(glm::vec3(color), 1.0f);
    if (!picker || opaque == shown) return;
    picker->ShowColor(opaque);
    shown = opaque;
}

}  // namespace

void GarageReadout::DeclareFields(engine::FieldSet& f) {
    f("carNameText", carNameText)("topSpeedSlider", topSpeedSlider)("accelerationSlider", accelerationSlider);
    f("handlingSlider", handlingSlider)("toughnessSlider", toughnessSlider);
    f("paintText", paintText)("paintSwatch", paintSwatch)("decalText", decalText)("decalSwatch", decalSwatch);
    f("wheelsText", wheelsText)("accessoriesText", accessoriesText);
    f("paintPicker", paintPicker)("decalPicker", decalPicker);
    f("finishNames", finishNames)("decalNames", decalNames)("tyreNames", tyreNames)("pointNames", pointNames);
    f("accessoryMeshes", accessoryMeshes)("accessoryNames", accessoryNames)("noneName", noneName);
}

// An index outside the list, such as -1 or one past the last name, gives noneName.
std::string GarageReadout::NameAt(const std::vector<std::string>& names, int i) const {
    return i >= 0 && i < static_cast<int>(names.size()) ? names[i] : noneName;
}

void GarageReadout::LateUpdate() {
    const CarProperties* garage = CarProperties::Existing();
    if (!garage) return;
    // Widgets may be null, but the container and, below, the colour, decal data and both wheels
    // must be set whenever a garage exists.
    const CarStats& stats = garage->carDataContainer->carstat;
    Write(carNameText, stats.carName);
    Fill(topSpeedSlider, stats.topSpeed);
    Fill(accelerationSlider, stats.acceleration);
    Fill(handlingSlider, stats.handling);
    Fill(toughnessSlider, stats.toughness);

    const CarSaveData& car = garage->currentCarData;
    Write(paintText, NameAt(finishNames, static_cast<int>(car.selectedColor->colorType)));
    Tint(paintSwatch, car.selectedColor->color);
    Write(decalText, NameAt(decalNames, car.decalData->decalIndex));
    Tint(decalSwatch, car.decalData->decalColor);
    Point(paintPicker, car.selectedColor->color, shownPaint_);
    Point(decalPicker, car.decalData->decalColor, shownDecal_);
    const std::string front = NameAt(tyreNames, static_cast<int>(car.frontWheels->tyreName));
    const std::string rear = NameAt(tyreNames, static_cast<int>(car.rearWheels->tyreName));
    // Equal names collapse into one: "Sport" twice reads "Sport", otherwise "Sport front, Rally
    // rear".
    Write(wheelsText, front == rear ? front : front + " front, " + rear + " rear");
    Write(accessoriesText, Accessories(*garage));
}

// "Roof: Spoiler, Nose: None", one entry per point of the car; the point being edited is marked.
std::string GarageReadout::Accessories(const CarProperties& garage) const {
    std::string out;
    for (int point = 0; point < garage.totalCarAccessoryPoints; ++point) {
        std::string name = noneName;
        for (const ActiveAccesoryPtr& part : garage.currentCarData.customParts) {
            if (!part || part->index != point || !part->activeAccessory) continue;
            // Matches by mesh name, not by pointer, and stops at the shorter of the two lists. An
            // accessory that is not listed reads as noneName, like an empty point.
            for (std::size_t i = 0; i < accessoryMeshes.size() && i < accessoryNames.size(); ++i)
                if (accessoryMeshes[i] && accessoryMeshes[i]->name == part->activeAccessory->name)
                    name = accessoryNames[i];
        }
        if (!out.empty()) out += ", ";
        // With the first point selected the line starts "> Roof: Spoiler, Nose: None".
        out += (point == garage.currentSelectedPointIndex ? "> " : "") + NameAt(pointNames, point) + ": " + name;
    }
    return out;
}

}  // namespace tricircuit
