/*
 * Every operation ends in Paint or DecalColor, which put a new ColorSetting on the ColorProperty
 * found by Start and pass that property to CarProperties. The operations differ only in where
 * colour and finish come from: the picker, the car's selected colour or a swatch. Without a
 * ColorProperty or a garage instance nothing is changed.
 */
#include "garage/picked_color_property.hpp"

#include "garage/car_properties.hpp"
#include "platform/base/log.hpp"
#include "platform/core/game_object.hpp"

namespace tricircuit {

void PickedColorProperty::DeclareFields(engine::FieldSet& f) {
    f("picker", picker);
    f.Operation("PickPaint", &PickedColorProperty::PickPaint);
    f.Operation("PickDecalColor", &PickedColorProperty::PickDecalColor);
    f.Operation("SetFinish", &PickedColorProperty::SetFinish);
    f.Operation("PaintFrom", &PickedColorProperty::PaintFrom);
    f.Operation("DecalColorFrom", &PickedColorProperty::DecalColorFrom);
}

void PickedColorProperty::Start() {
    // Looked up once and kept. A missing one is logged here, and Paint and DecalColor then return
    // early.
    property_ = gameObject()->GetComponent<ColorProperty>();
    if (!property_) engine::Log::Error("PickedColorProperty on '" + gameObject()->name + "' needs a ColorProperty");
    if (!picker) engine::Log::Error("PickedColorProperty on '" + gameObject()->name + "' has no picker");
}

void PickedColorProperty::PickPaint() {
    CarProperties* garage = CarProperties::Instance();
    // Picked comes first because it also checks picker for null before value is read.
    if (Picked() && garage) Paint(garage->currentCarData.selectedColor->colorType, picker->value);
}

void PickedColorProperty::PickDecalColor() {
    if (Picked()) DecalColor(picker->value);
}

void PickedColorProperty::SetFinish(int colorType) {
    CarProperties* garage = CarProperties::Instance();
    if (!garage) return;
    // Taken by value, so forcing the alpha below leaves the garage's own setting untouched.
    glm::vec4 color = garage->currentCarData.selectedColor->color;
    color.a = 1.0f;  // a working copy never painted yet holds a transparent colour
    Paint(static_cast<ColorType>(colorType), color);
}

void PickedColorProperty::PaintFrom(engine::GameObject* swatch) {
    CarProperties* garage = CarProperties::Instance();
    glm::vec4 color;
    // color has no value until SwatchColor returns true, so it must be used only behind that test.
    if (garage && SwatchColor(swatch, color)) Paint(garage->currentCarData.selectedColor->colorType, color);
}

void PickedColorProperty::DecalColorFrom(engine::GameObject* swatch) {
    glm::vec4 color;
    if (SwatchColor(swatch, color)) DecalColor(color);
}

bool PickedColorProperty::SwatchColor(engine::GameObject* swatch, glm::vec4& color) {
    const auto* p = swatch ? swatch->GetComponent<ColorProperty>() : nullptr;
    if (!p) {
        engine::Log::Warning("PickedColorProperty: the swatch has no ColorProperty");
        return false;
    }
    color = p->colorSetting->color;
    return true;
}

void PickedColorProperty::Paint(ColorType finish, glm::vec4 color) {
    CarProperties* garage = CarProperties::Instance();
    if (!property_ || !garage) return;
    // The pointer is replaced, not written through, so other holders of the old setting see no
    // change. This must precede ChangeColor, which is handed the property.
    property_->colorSetting = std::make_shared<ColorSetting>(ColorSetting{finish, color});
    garage->ChangeColor(*property_);
}

void PickedColorProperty::DecalColor(glm::vec4 color) {
    CarProperties* garage = CarProperties::Instance();
    if (!property_ || !garage) return;
    // The decal operations take no finish, so Stock is stored each time.
    property_->colorSetting = std::make_shared<ColorSetting>(ColorSetting{ColorType::Stock, color});
    garage->ChangeDecalColor(*property_);
}

}  // namespace tricircuit
