#pragma once
// A driver figure that wears a look of its own instead of the player's stored one: a rival's driver.
// Before the figure's first frame it puts on the given hair, shirt and pants or full-body outfit, shoes
// and glasses, each item in its own texture. The textures go into copies of the item materials, so the
// player's texture choices (which change the shared item materials) never reach this figure.
#include "character/character_data.hpp"
#include "platform/core/component.hpp"

namespace tricircuit {

struct DriverItem {
    int item = 0;     // item number in its category; -1 wears none
    int texture = 0;  // texture number of that item

    void DeclareFields(engine::FieldSet& f) { f("item", item)("texture", texture); }
};

class DriverLook : public engine::Component {
public:
    // Designer fields
    int hair = 0;  // hair index
    DriverItem shirt, pants, shoes;
    DriverItem fullBody{-1, 0};  // a full-body outfit in place of shirt and pants
    DriverItem glasses{-1, 0};

    void Start() override;
    void DeclareFields(engine::FieldSet& f) override;

private:
    void Wear(CustomizableElements* item, int texture);
};

}  // namespace tricircuit
