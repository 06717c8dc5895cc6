/*
 * Copies a picker's colour into the object's material. Start looks up the renderer and the picker
 * once, and Update uses those pointers every frame.
 */
#include "garage/change_color.hpp"

#include "platform/base/log.hpp"
#include "platform/core/game_object.hpp"

namespace tricircuit {

void ChangeColor::Start() {
    renderer_ = gameObject()->GetComponent<engine::MeshRenderer>();
    if (!renderer_) engine::Log::Error("Objcet doesn't have any Renderer attached");
    // With a palette assigned, picker_ stays null, and Update then returns without a warning.
    if (ObjectPaletteToUse) return;
    picker_ = ColorPicker ? ColorPicker->GetComponent<ColorPickerWheelUI>() : nullptr;
    if (!picker_)
        engine::Log::Error("The color picker object assigned to '" + gameObject()->name +
                           "' does not have the 'ColorPickerWheelUI' component.");
}

// Without a picker or a palette the warning repeats every frame. A missing renderer only stops the
// painting.
void ChangeColor::Update() {
    if (!picker_) {
        if (!ObjectPaletteToUse)
            engine::Log::Warning("No 'ColorPickerToUse' or 'ObjectPaletteToUse' was found assigned to '" +
                                 gameObject()->name + "'.");
        return;
    }
    // A picker never touched has alpha below 1 and leaves the object as it is.
    if (picker_->value.a < 1.0f || !renderer_) return;
    if (engine::Material* material = renderer_->sharedMaterial()) material->color = picker_->value;
}

}  // namespace tricircuit
