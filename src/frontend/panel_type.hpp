#pragma once
// The menu's screens and what a menu button does; their numbers are written in the menu scene.

namespace tricircuit {

enum class PanelType {
    None = 0,
    Main = 1,
    CarSelection = 2,
    LevelSelection = 3,
    VehicleCustomization = 4,
    Shop = 5,
    CharacterSelection = 6,
    VehicleCollection = 7,
    PowerUpPanel = 8,
    ModSelection = 9
};

enum class ButtonType { SwitchPanel = 0, LoadGamePlay = 1, CarSwitch = 2, EnvironmentSelection = 3 };

}  // namespace tricircuit
