/*
 * Registers the garage's component types with the engine's registry, each under a string equal to
 * its class name.
 */
#include "game/register.hpp"
#include "garage/car_properties.hpp"
#include "garage/car_selection_manager.hpp"
#include "garage/change_color.hpp"
#include "garage/color_converter.hpp"
#include "garage/color_picker_wheel_ui.hpp"
#include "garage/color_property.hpp"
#include "garage/drag_camera.hpp"
#include "garage/garage_readout.hpp"
#include "garage/material_changer.hpp"
#include "garage/material_manager.hpp"
#include "garage/object_palette.hpp"
#include "garage/picked_color_property.hpp"
#include "garage/rotate_object_on_touch.hpp"
#include "garage/swipe_camera.hpp"
#include "platform/core/execution_order.hpp"

namespace tricircuit {

void RegisterGarageComponents(engine::ComponentRegistry& registry) {
    // The selection manager shows the stored car before the garage controller edits it.
    registry.Add<CarSelectionManager>("CarSelectionManager", engine::order::kGroups);
    // From here on no execution order is passed, so these types take the registry's default. A
    // component that must run before or after another needs an explicit order, as the selection
    // manager has; its place in this list is not a substitute. The names are plain literals, so
    // renaming a class does not rename its registration, and data that uses the old string goes on
    // matching until the literal changes too.
    registry.Add<CarProperties>("CarProperties");
    registry.Add<ColorConverter>("ColorConverter");
    registry.Add<GarageReadout>("GarageReadout");
    registry.Add<ColorProperty>("ColorProperty");
    registry.Add<ColorPickerWheelUI>("ColorPickerWheelUI");
    registry.Add<ChangeColor>("ChangeColor");
    registry.Add<PickedColorProperty>("PickedColorProperty");
    registry.Add<ObjectPalette>("ObjectPalette");
    registry.Add<MaterialChanger>("MaterialChanger");
    registry.Add<MaterialManager>("MaterialManager");
    registry.Add<RotateObjectOnTouch>("RotateObjectOnTouch");
    registry.Add<DragCamera>("DragCamera");
    registry.Add<SwipeCamera>("SwipeCamera");
}

}  // namespace tricircuit
