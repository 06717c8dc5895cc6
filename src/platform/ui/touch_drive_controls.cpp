/*
 * Turns held on-screen buttons into virtual input axes. Start collects the buttons and makes one
 * entry per distinct axis name; Update decides whether the controls show, sums the held buttons of
 * each axis and passes on changed sums. Each entry remembers the last value written, which
 * ReleaseAll uses to return axes to zero when the controls hide or the component is disabled.
 */
#include "platform/ui/touch_drive_controls.hpp"

#include <algorithm>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input_system.hpp"
#include "platform/ui/ui_system.hpp"

namespace engine {

void TouchAxisButton::DeclareFields(FieldSet& f) {
    Selectable::DeclareFields(f);
    f("axis", axis)("value", value);
}

void TouchDriveControls::Start() {
    GameObject* root = controls ? controls : gameObject();
    buttons_ = root->GetComponentsInChildren<TouchAxisButton>(true);
    // Buttons without an axis are dropped here, so Update need not check for them.
    std::erase_if(buttons_, [](const TouchAxisButton* b) {
        if (!b->axis.empty()) return false;
        Log::Warning("TouchAxisButton on '" + b->gameObject()->Path() + "' names no axis; it feeds nothing");
        return true;
    });
    for (const TouchAxisButton* b : buttons_)
        if (std::none_of(axes_.begin(), axes_.end(), [b](const Axis& a) { return a.name == b->axis; }))
            axes_.push_back({b->axis, 0.0f});
    visible_ = controls ? controls->activeSelf() : true;
}

void TouchDriveControls::Update() {
    const UISystem* ui = engine().GetSubsystem<UISystem>();
    // Without a UI system only alwaysShow can make the controls appear.
    const bool show = alwaysShow || (ui && (ui->touchControlsRequested() || (showOnTouch && ui->touchSeen())));
    if (controls && show != controls->activeSelf()) controls->SetActive(show);
    if (show != visible_) {
        visible_ = show;
        // Axis updates stop while hidden, so an axis left at 1 would stay there; it is zeroed
        // first.
        if (!show) ReleaseAll();
    }
    if (!visible_) return;
    for (Axis& a : axes_) {
        float sum = 0.0f;
        for (const TouchAxisButton* b : buttons_)
            if (b->axis == a.name && b->held() && b->isActiveAndEnabled()) sum += b->value;
        // Opposite buttons of -1 and 1 cancel to 0, while two of 1 on the same axis still give 1.
        sum = std::clamp(sum, -1.0f, 1.0f);
        // Written only on change, so that a scripted driver or a keyboard binding is not overridden by
        // controls nobody touches.
        if (sum != a.written) {
            Write(a.name, sum);
            a.written = sum;
        }
    }
}

void TouchDriveControls::Write(const std::string& axis, float value) {
    if (InputSystem* input = engine().GetSubsystem<InputSystem>()) input->SetVirtual(axis, value);
}

void TouchDriveControls::ReleaseAll() {
    for (Axis& a : axes_)
        if (a.written != 0.0f) {
            Write(a.name, 0.0f);
            a.written = 0.0f;
        }
}

// Update no longer runs once disabled, so held axes have to be let go here.
void TouchDriveControls::OnDisable() { ReleaseAll(); }

void TouchDriveControls::DeclareFields(FieldSet& f) {
    f("controls", controls)("showOnTouch", showOnTouch)("alwaysShow", alwaysShow);
}

}  // namespace engine
