/*
 * Ties each UI component class to a fixed string key in the registry it is handed. The keys are
 * spelled out instead of derived from the class names, so renaming a class must leave its string
 * alone or existing scene data stops matching.
 */
#include "platform/ui/register_ui.hpp"

#include "platform/core/execution_order.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_trigger.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_snap.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/speed_readout.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/toggle_group.hpp"
#include "platform/ui/touch_drive_controls.hpp"

namespace engine {

void RegisterUIComponents(ComponentRegistry& registry) {
    registry.Add<Canvas>("Canvas");
    registry.Add<RectTransform>("RectTransform");
    registry.Add<RectMask>("RectMask");
    registry.Add<Image>("Image");
    registry.Add<Text>("Text");
    registry.Add<Slider>("Slider");
    registry.Add<Button>("Button");
    registry.Add<EventTrigger>("EventTrigger");
    // ToggleGroup is the one type here given an explicit order. Its Start repairs the state of the
    // toggles registered by then, so it depends on when it runs relative to their OnEnable.
    registry.Add<ToggleGroup>("ToggleGroup", order::kGroups);
    registry.Add<Toggle>("Toggle");
    registry.Add<ScrollSnap>("ScrollSnap");
    registry.Add<SpeedReadout>("SpeedReadout");
    registry.Add<TouchDriveControls>("TouchDriveControls");
    registry.Add<TouchAxisButton>("TouchAxisButton");
}

}  // namespace engine
