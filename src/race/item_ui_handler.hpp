#pragma once
// A power-up slot on the race screen. Its first child is the icon button that fires the power-up it
// holds (hidden while empty); the icon button's first child is the slot's radial timer.
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace tricircuit {

class ItemUIHandler : public engine::Component {
public:
    // Run-time state
    bool alreadyinUse = false;  // holds a granted power-up
    int PowerIndex = 0;         // that power-up's index in the player's power-up list

    void DeclareFields(engine::FieldSet& f) override;
    // Bound to the icon button: fires the power-up this slot holds.
    void EnableItem();

    engine::GameObject* iconButton() const;
    engine::Button* button() const;
    engine::Image* icon() const;
    engine::Image* radialTimer() const;
};

}  // namespace tricircuit
