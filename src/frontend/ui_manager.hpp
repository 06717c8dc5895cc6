#pragma once
// The main menu's state holder: the lock records of environments, levels and tracks, the level label,
// the laps, the hint pointer, the car-stat display, the offers of coins, gems and one more level for a
// rewarded video, and the panels other screens open (not enough coins or gems, new car). Rebuilt from
// the preferences every time the menu loads.
#include <string>
#include <vector>

#include "frontend/menu_locks.hpp"
#include "platform/core/singleton.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/scroll_snap.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "vehicles/car_preset.hpp"

namespace tricircuit {

class UIManager : public engine::Singleton<UIManager> {
public:
    static constexpr const char* kComingSoon = "Coming Soon";

    // Designer fields
    std::vector<engine::GameObject*> LevelImages;                       // one picture per environment, index = env - 1
    std::vector<TrackLevelUI> desertLevels, jungleLevels, chessLevels;  // track entries, in track order
    engine::Text* levelLable = nullptr;
    engine::ScrollSnap* scroller = nullptr;  // the level scroller of the current environment
    engine::ScrollSnap* modScroller = nullptr;
    engine::ScrollSnap* desertScroller = nullptr;
    engine::ScrollSnap* jungleScroller = nullptr;
    engine::ScrollSnap* chessScroller = nullptr;
    engine::Image* fadePanel = nullptr;  // not read
    engine::Image* LoaderBG = nullptr;   // not read
    engine::GameObject* LoadingSplash = nullptr;
    engine::GameObject* tutorialPointer = nullptr;
    engine::Slider* LaodingBar = nullptr;
    engine::Button* continueButton = nullptr;
    engine::Button* levelRewardButton = nullptr;  // not read
    engine::Button* modContinueButton = nullptr;
    std::vector<engine::GameObject*> selectedCarIcons;  // index = CarType - 1
    engine::GameObject* notEnoughCoinPanel = nullptr;
    engine::GameObject* notEnoughGemPanel = nullptr;
    engine::GameObject* newCarPanel = nullptr;
    engine::GameObject* notEnoughGemsCustom = nullptr;
    engine::GameObject* GetCoinPanel = nullptr;
    engine::GameObject* GetGemPanel = nullptr;
    engine::GameObject* GetCoinsAndGemPanel = nullptr;
    engine::GameObject* ModeUnlockInfoPanel = nullptr;
    engine::Text* modeInfoText = nullptr;
    engine::GameObject* particleEffect = nullptr;
    std::vector<EnvironmentLock> allEnvir;
    std::vector<LevelLock> allLevels;  // level entries of the current environment, in level order
    std::vector<engine::Toggle*> accessoriesUIToggles;
    engine::Text* carName = nullptr;
    engine::Text* lapText = nullptr;
    engine::Slider* topSpeed = nullptr;
    engine::Slider* acceleration = nullptr;
    engine::Slider* handling = nullptr;
    engine::Slider* toughness = nullptr;
    std::string storePage;                           // the address RateUs opens (a setting of the build)
    int tracksPerLevel = 2;                          // track entries of each level, in order, in the level scrollers
    std::vector<engine::GameObject*> levelTabMarks;  // selected-state mark of each level tab, in level order

    // Run-time state
    Envir selectedEnvir = Envir::None;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void DeclareFields(engine::FieldSet& f) override;

    void UpdateModeSelection();
    void SetLap(int lap);
    void UpdateLap(int factor);
    void WatchAdToUnlockTrack();
    void LoadAdForCoins(int value);
    void LoadAdForGems(int value);
    void LoadAdForGemsAndCoins(std::string value);
    void SetTutorial(bool check);
    void RateUs();
    void OpenLink(std::string link);
    void CheckMode();
    // Shows the displayed car's name, stats and, for a locked car, its buy button (the garage calls it).
    void ChangeCarStatsUI(const CarStats& carStat);
    void UpdateLevelLable();
    void SetIconHighlight();
    // Stores the centred track of the current environment as the one to race.
    void SelectCentredTrack();
    // The level tabs and arrows of the level selection move the current environment's scroller.
    void ShowLevel(int level);
    void NextTrack();
    void PreviousTrack();

    // The track entries of an environment (empty for None).
    std::vector<TrackLevelUI>* TracksOf(Envir env);
    EnvironmentLock* LockOf(Envir env);
    int lapCounter() const { return lapCounter_; }

private:
    void UnlockLevelOnReward();
    void UpdateCoins();
    void UpdateGems();
    void UpdateGemsAndCoins();

    // Run-time state
    int lapCounter_ = 0;  // the stored laps; 0 until a lap control is first used
    int maxLaps = 3;
    int coinsValue = 0;  // pending coins (or gems) of a video offer
    int gemValue = 0;    // pending gems of a combined offer
};

}  // namespace tricircuit
