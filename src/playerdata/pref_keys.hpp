#pragma once
// Every preference key the game stores, in one place. Keys built at run time are a literal prefix
// followed directly by decimal numbers, with no separator ("TrackLevel" + 2 is "TrackLevel2").
#include <string>

namespace tricircuit::PrefKeys {

// Wallet
inline constexpr const char* Coins = "Coins";
inline constexpr const char* Gems = "Gems";

// Start-up, tutorials and demo
inline constexpr const char* TermsShown = "TermsShown";
inline constexpr const char* IsTutorial = "IsTutorial";
inline constexpr const char* MainMenuTutorial = "MainMenuTutorial";
inline constexpr const char* ShowTutorial = "ShowTutorial";
inline constexpr const char* DemoPlay = "DemoPlay";

// Controls: 1 drives with one thumb on a touch screen (the kart accelerates by itself, a drag anywhere on
// the lower half steers, a tap fires the power-up); 0, the default, shows the two-thumb pads.
inline constexpr const char* OneHandTouch = "OneHandTouch";

// Selection of car, environment, level and track
inline constexpr const char* SelectedCar = "SelectedCar";
inline constexpr const char* SelectedEnv = "SelectedEnv";
inline constexpr const char* SelectedLvl = "SelectedLvl";
inline constexpr const char* Laps = "Laps";
inline std::string TrackLevel(int env) { return "TrackLevel" + std::to_string(env); }

// Progress and unlocking
inline std::string EnvLevels(int env) { return "EnvLevels" + std::to_string(env); }
inline std::string EnvLock(int env) { return "EnvLock" + std::to_string(env); }
inline std::string EnvTrackUnlock(int env) { return "Env" + std::to_string(env) + "TrackUnlock"; }
inline constexpr const char* LevelCounter = "LevelCounter";
// Written after every finish and never read; the key always ends in the digit 1.
inline std::string LevelUnlock(int env, int staticLevelNumber) {
    return "LevelUnlock" + std::to_string(env) + std::to_string(staticLevelNumber) + "1";
}
inline constexpr const char* CurrentLevel = "CurrentLevel";

// Daily reward
inline constexpr const char* LastDateTime = "LastDateTime";
inline constexpr const char* UnlockedLevels = "UnlockedLevels";

// Garage
inline std::string UnlockCar(int carType) { return "UnlockCar" + std::to_string(carType); }
inline constexpr const char* PointIndex = "PointIndex";
inline std::string ItemBought(const std::string& mainPref, const std::string& prefToSave, int itemIndex) {
    return mainPref + prefToSave + std::to_string(itemIndex);
}

// Driver figure
inline constexpr const char* CharacterHair = "CharacterHair";
inline constexpr const char* FullBody = "FullBody";
inline std::string SelectedItem(int category) { return "SelectedItem" + std::to_string(category); }
inline std::string SelectedTexture(int category, int item) {
    return "SelectedTexture" + std::to_string(category) + std::to_string(item);
}
inline constexpr const char* Shirt = "Shirt";
inline constexpr const char* Pant = "Pant";
inline constexpr const char* Shoe = "Shoe";

// Defaults readers pass
inline constexpr int DefaultCoins = 500;
inline constexpr int DefaultGems = 10;

}  // namespace tricircuit::PrefKeys
