#pragma once
// Fires designer-bound calls when its object starts, is switched on or off, or is destroyed; designers
// use it to send analytics events as panels open and close.
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/ui_event.hpp"

namespace tricircuit {

class OnEvent : public engine::Component {
public:
    // Designer fields
    engine::UIEvent<> onStart;
    engine::UIEvent<> onEnable;
    engine::UIEvent<> onDisable;
    engine::UIEvent<> onDestroy;

    void Start() override { onStart.Invoke(*this, engine::Json()); }
    void OnEnable() override { onEnable.Invoke(*this, engine::Json()); }
    void OnDisable() override { onDisable.Invoke(*this, engine::Json()); }
    void OnDestroy() override { onDestroy.Invoke(*this, engine::Json()); }
    void DeclareFields(engine::FieldSet& f) override;

    // Sends a pointer-up to its own object (a button held down lets go).
    void OnButtonDeactive();
    // Takes the reference's world position, rotation and local scale.
    void CopyTransform(engine::GameObject* reference);
};

}  // namespace tricircuit
