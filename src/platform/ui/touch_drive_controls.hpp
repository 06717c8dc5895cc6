#pragma once
// On-screen controls for touch screens. Each TouchAxisButton adds its value to the virtual input control
// its designer names (the game's input actions read those controls) while a finger holds it; the
// TouchDriveControls on their parent shows them once a touch was seen (or when the runner asks for
// them) and writes the summed values through the input system's virtual controls.
#include <string>
#include <vector>

#include "platform/ui/selectable.hpp"

namespace engine {

class TouchAxisButton : public Selectable {
public:
    // Designer fields (and the inherited ones)
    std::string axis;    // the virtual control it feeds; a button without one feeds nothing
    float value = 1.0f;  // -1..1 added while held

    bool held() const { return pressed_ && interactable; }
    void DeclareFields(FieldSet& f) override;
};

class TouchDriveControls : public Component {
public:
    // Designer fields
    GameObject* controls = nullptr;  // the object holding the buttons; shown or hidden as a whole
    bool showOnTouch = true;         // appear once the screen was touched
    bool alwaysShow = false;

    bool visible() const { return visible_; }
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void DeclareFields(FieldSet& f) override;

private:
    struct Axis {
        std::string name;
        float written = 0.0f;
    };
    void Write(const std::string& axis, float value);
    void ReleaseAll();

    // Run-time state
    bool visible_ = false;
    std::vector<Axis> axes_;
    std::vector<TouchAxisButton*> buttons_;
};

}  // namespace engine
