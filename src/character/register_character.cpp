#include "character/character_data.hpp"
#include "character/character_game_play.hpp"
#include "character/character_manager.hpp"
#include "character/customizable_elements.hpp"
#include "character/dressing_tabs.hpp"
#include "character/driver_look.hpp"
#include "game/register.hpp"

namespace tricircuit {

// Adds each character component to the registry under a text name equal to its class name. The
// item kinds need entries of their own beside their base class, since each is a separate type,
// although they inherit its fields unchanged.
void RegisterCharacterComponents(engine::ComponentRegistry& registry) {
    registry.Add<CustomizableElements>("CustomizableElements");
    registry.Add<Shirt>("Shirt");
    registry.Add<Pants>("Pants");
    registry.Add<Shoes>("Shoes");
    registry.Add<Skirt>("Skirt");
    registry.Add<CharacterGamePlay>("CharacterGamePlay");
    registry.Add<CharacterData>("CharacterData");
    registry.Add<CharacterManager>("CharacterManager");
    registry.Add<DressingTabs>("DressingTabs");
    registry.Add<DriverLook>("DriverLook");
}

}  // namespace tricircuit
