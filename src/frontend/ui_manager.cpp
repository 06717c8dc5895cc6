/*
 * Drives the main menu from the stored preferences. Awake restores locks, level counts and the
 * hint pointer and hooks the car-stat display into the garage; Start resets sound, time and laps;
 * Update keeps the level label and continue button in step with the scroller. UpdateModeSelection
 * sets selectedEnvir, which the track and level-reward methods read, so they need a chosen
 * environment to have an effect. Reward offers leave their amounts in coinsValue and gemValue for
 * the callback that runs after the video.
 */
#include "frontend/ui_manager.hpp"

#include <algorithm>
#include <charconv>

#include "frontend/button_highlighter.hpp"
#include "frontend/link_opener.hpp"
#include "garage/car_properties.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "playerdata/pref_keys.hpp"
#include "playerdata/user_data.hpp"
#include "presentation/sound_manager.hpp"
#include "services/ads_manager_wrapper.hpp"

namespace tricircuit {
namespace {

// The number becomes part of the preference keys for locks, level counts and track choice, so
// renumbering Envir would cut the menu off from stored progress.
int EnvNumber(Envir env) { return static_cast<int>(env); }

// A whole integer, or 0 when the text is not one.
int ParseOrZero(const std::string& text) {
    // The parse must succeed and also reach the end of the text: "250" gives 250, while "12x"
    // stops at the x and gives 0, as do empty and overflowing texts.
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end ? value : 0;
}

}  // namespace

void UIManager::DeclareFields(engine::FieldSet& f) {
    f("LevelImages", LevelImages)("desertLevels", desertLevels)("jungleLevels", jungleLevels);
    f("chessLevels", chessLevels)("levelLable", levelLable)("scroller", scroller)("modScroller", modScroller);
    f("desertScroller", desertScroller)("jungleScroller", jungleScroller)("chessScroller", chessScroller);
    f("fadePanel", fadePanel)("LoaderBG", LoaderBG)("LoadingSplash", LoadingSplash);
    f("tutorialPointer", tutorialPointer)("LaodingBar", LaodingBar)("continueButton", continueButton);
    f("levelRewardButton", levelRewardButton)("modContinueButton", modContinueButton);
    f("selectedCarIcons", selectedCarIcons)("notEnoughCoinPanel", notEnoughCoinPanel);
    f("notEnoughGemPanel", notEnoughGemPanel)("newCarPanel", newCarPanel)("notEnoughGemsCustom", notEnoughGemsCustom);
    f("GetCoinPanel", GetCoinPanel)("GetGemPanel", GetGemPanel)("GetCoinsAndGemPanel", GetCoinsAndGemPanel);
    f("ModeUnlockInfoPanel", ModeUnlockInfoPanel)("modeInfoText", modeInfoText)("particleEffect", particleEffect);
    f("allEnvir", allEnvir)("allLevels", allLevels)("accessoriesUIToggles", accessoriesUIToggles);
    f("carName", carName)("lapText", lapText)("topSpeed", topSpeed)("acceleration", acceleration);
    f("handling", handling)("toughness", toughness)("storePage", storePage);
    f("tracksPerLevel", tracksPerLevel)("levelTabMarks", levelTabMarks);
    f.Operation("UpdateModeSelection", &UIManager::UpdateModeSelection);
    f.Operation("SetLap", &UIManager::SetLap);
    f.Operation("UpdateLap", &UIManager::UpdateLap);
    f.Operation("WatchAdToUnlockTrack", &UIManager::WatchAdToUnlockTrack);
    f.Operation("LoadAdForCoins", &UIManager::LoadAdForCoins);
    f.Operation("LoadAdForGems", &UIManager::LoadAdForGems);
    f.Operation("LoadAdForGemsAndCoins", &UIManager::LoadAdForGemsAndCoins);
    f.Operation("SetTutorial", &UIManager::SetTutorial);
    f.Operation("RateUs", &UIManager::RateUs);
    f.Operation("OpenLink", &UIManager::OpenLink);
    f.Operation("CheckMode", &UIManager::CheckMode);
    f.Operation("SelectCentredTrack", &UIManager::SelectCentredTrack);
    f.Operation("ShowLevel", &UIManager::ShowLevel);
    f.Operation("NextTrack", &UIManager::NextTrack);
    f.Operation("PreviousTrack", &UIManager::PreviousTrack);
    f.Operation("SetIconHighlight", &UIManager::SetIconHighlight);
}

// Hands out a pointer to the member list itself, not a copy, and null for None, so callers must
// test it before use.
std::vector<TrackLevelUI>* UIManager::TracksOf(Envir env) {
    switch (env) {
        case Envir::Desert: return &desertLevels;
        case Envir::Jungle: return &jungleLevels;
        case Envir::Chess: return &chessLevels;
        default: return nullptr;
    }
}

// The first record with this environment wins, and null means there is none. The pointer refers
// into allEnvir and would dangle if that list were resized.
EnvironmentLock* UIManager::LockOf(Envir env) {
    for (EnvironmentLock& lock : allEnvir)
        if (lock.env == env) return &lock;
    return nullptr;
}

void UIManager::Awake() {
    const engine::Prefs& prefs = engine().prefs;
    // Both preferences must be 1 for the pointer to show. With nothing stored the defaults are 1
    // and 0, so it starts hidden.
    if (tutorialPointer)
        tutorialPointer->SetActive(prefs.GetInt(PrefKeys::ShowTutorial, 1) == 1 &&
                                   prefs.GetInt(PrefKeys::MainMenuTutorial, 0) == 1);
    for (EnvironmentLock& lock : allEnvir) {
        const std::string key = PrefKeys::EnvLock(EnvNumber(lock.env));
        // Without a stored key the designer's lock state stands. A stored value replaces it, with
        // 0 meaning unlocked.
        if (prefs.HasKey(key)) {
            lock.isLock = prefs.GetInt(key, 0) != 0;
            if (!lock.isLock && lock.lockImage) lock.lockImage->SetActive(false);
        }
        // An environment with no stored count starts with one level open.
        lock.numberOfLevelsUnlocked = prefs.GetInt(PrefKeys::EnvLevels(EnvNumber(lock.env)), 1);
    }
    // The garage of the menu's showroom reports each car it shows to the car-stat display.
    if (CarProperties* garage = CarProperties::Existing())
        garage->statsDisplay = [this](const CarStats& stats) { ChangeCarStatsUI(stats); };
}

void UIManager::OnDestroy() {
    // The callback captures this manager, so it has to be taken back before the manager is gone,
    // or the garage would call into a destroyed object.
    if (CarProperties* garage = CarProperties::Existing()) garage->statsDisplay = nullptr;
}

void UIManager::ChangeCarStatsUI(const CarStats& carStat) {
    if (carName) carName->SetText(carStat.carName);
    const std::pair<engine::Slider*, float> bars[] = {{topSpeed, carStat.topSpeed},
                                                      {acceleration, carStat.acceleration},
                                                      {handling, carStat.handling},
                                                      {toughness, carStat.toughness}};
    for (const auto& [slider, value] : bars)
        if (slider) slider->SetValueWithoutNotify(value);
    // All the buy buttons go off before the shown car's own one comes on. In the opposite order
    // this loop would hide the button just shown.
    if (CarProperties* garage = CarProperties::Existing())
        for (engine::GameObject* button : garage->allPurchaseButtons)
            if (button) button->SetActive(false);
    if (!carStat.isUnlocked && carStat.purchaseButton) carStat.purchaseButton->SetActive(true);
}

void UIManager::Start() {
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance) {
        ads->HideBanner();
        ads->ShowBanner(engine::AdPosition::TopCenter);
    }
    if (auto* audio = engine().GetSubsystem<engine::AudioSystem>()) audio->SetListenerVolume(1.0f);
    // Returns the menu to normal speed in case the time scale was changed before it loaded.
    engine().time.timeScale = 1.0f;
    SetIconHighlight();
    // The lap control shows the laps the next race will run, and the arrows step from there; until a
    // choice is stored the arrows start from nothing chosen.
    const engine::Prefs& prefs = engine().prefs;
    if (prefs.HasKey(PrefKeys::Laps)) lapCounter_ = prefs.GetInt(PrefKeys::Laps, 1);
    if (lapText) lapText->SetText(std::to_string(lapCounter_ > 0 ? lapCounter_ : 1));
    // The menu music takes over from whatever the last scene played (the race's music at its low volume).
    if (SoundManager* sound = SoundManager::Existing()) {
        sound->PlayBG(sound->menuBG);
        sound->ChangeVolume(1.0f);
    }
}

void UIManager::Update() {
    if (!scroller) return;
    // A track cannot be confirmed while the list is moving. Once the drag ends, UpdateLevelLable
    // decides again whether the button may be pressed.
    if (scroller->IsDragging()) {
        if (continueButton) continueButton->interactable = false;
        return;
    }
    UpdateLevelLable();
}

void UIManager::UpdateLevelLable() {
    if (!scroller) return;
    const int centred = scroller->CenteredIndex();
    if (levelLable) levelLable->SetText("Level " + std::to_string(centred + 1));
    // The tab of the level that holds the centred track shows as selected.
    const int level = centred >= 0 && tracksPerLevel > 0 ? centred / tracksPerLevel : -1;
    // With two tracks per level, centred track 3 gives level 1, so the second tab is marked. A
    // level of -1 matches no tab and clears all the marks.
    for (size_t i = 0; i < levelTabMarks.size(); ++i)
        if (levelTabMarks[i]) levelTabMarks[i]->SetActive(static_cast<int>(i) == level);
    // With no environment chosen there is no track list, and the continue button keeps its present
    // state.
    std::vector<TrackLevelUI>* tracks = TracksOf(selectedEnvir);
    if (!tracks || !continueButton) return;
    // The index is checked against the list before the entry is read, so a page without a track
    // entry counts as closed.
    const bool open = centred >= 0 && centred < static_cast<int>(tracks->size()) && !(*tracks)[centred].Lock;
    continueButton->interactable = open;
}

void UIManager::UpdateModeSelection() {
    if (!modScroller) return;
    // Before the list's first frame nothing is centred yet: the page it opens on counts.
    const int centred = modScroller->CenteredIndex() >= 0 ? modScroller->CenteredIndex() : modScroller->targetPage();
    // Pages count from 0 and environments from 1: page 0 is Desert and page 2 is Chess. Any other
    // page leaves the earlier choice in place.
    if (centred >= 0 && centred <= 2) selectedEnvir = static_cast<Envir>(centred + 1);
    const EnvironmentLock* lock = LockOf(selectedEnvir);
    // An environment without a lock record is treated as locked.
    if (modContinueButton) modContinueButton->interactable = lock && !lock->isLock;
}

// Opens the information panel with the fixed text and looks at no lock state.
void UIManager::CheckMode() {
    if (ModeUnlockInfoPanel) ModeUnlockInfoPanel->SetActive(true);
    if (modeInfoText) modeInfoText->SetText(kComingSoon);
}

void UIManager::WatchAdToUnlockTrack() {
    // The level opens in the callback, not here, and without an advert service the request does
    // nothing.
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance) ads->ShowRewardedVideo([this] { UnlockLevelOnReward(); });
}

void UIManager::UnlockLevelOnReward() {
    // The environment is looked up when the reward arrives, so the one selected at that moment
    // gets the level.
    EnvironmentLock* lock = LockOf(selectedEnvir);
    if (!lock) return;
    const std::string key = PrefKeys::EnvLevels(EnvNumber(lock->env));
    const int current = engine().prefs.GetInt(key, 1);
    // The count never passes the number of level entries: at the limit the reward changes nothing.
    if (current >= static_cast<int>(allLevels.size())) return;
    const int n = current + 1;
    lock->numberOfLevelsUnlocked = n;
    // Opens every entry up to the new count, not just the latest. With three entries and a count
    // of 1, n is 2 and entries 0 and 1 open; the limit check above keeps the index inside the
    // list.
    for (int i = 0; i < n; ++i) allLevels[i].SetLocked(false);
    engine().prefs.SetInt(PrefKeys::EnvLevels(EnvNumber(selectedEnvir)), n);
}

// Stores the given number as it is; the range from 1 to maxLaps is applied in UpdateLap.
void UIManager::SetLap(int lap) {
    lapCounter_ = lap;
    if (lapText) lapText->SetText(std::to_string(lapCounter_));
    engine().prefs.SetInt(PrefKeys::Laps, lap);
}

void UIManager::UpdateLap(int factor) {
    // The clamp holds the result between 1 and 3. From 0, a step of 1 gives 1; from 3 it stays at
    // 3, and a step of -1 from 1 stays at 1.
    lapCounter_ = std::min(std::max(lapCounter_ + factor, 1), maxLaps);
    if (lapText) lapText->SetText(std::to_string(lapCounter_));
    engine().prefs.SetInt(PrefKeys::Laps, lapCounter_);
}

void UIManager::SetIconHighlight() {
    const int car = engine().prefs.GetInt(PrefKeys::SelectedCar, 2);
    // Car numbers start at 1 and icons at 0, so the default car 2 uses icon 1. The range is tested
    // first, which keeps the lookup inside the list.
    if (car < 1 || car > static_cast<int>(selectedCarIcons.size()) || !selectedCarIcons[car - 1]) {
        // An empty list is taken as a menu without car icons and passes silently; the warning is
        // for a list that lacks this car.
        if (!selectedCarIcons.empty())
            engine::Log::Warning("UIManager: no car icon for the selected car " + std::to_string(car));
        return;
    }
    if (ButtonHighlighter* highlighter = ButtonHighlighter::Instance())
        highlighter->SetButtonHighlighter(selectedCarIcons[car - 1]);
}

void UIManager::LoadAdForCoins(int value) {
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance;
    if (!ads) return;
    // The amount waits in the field until the video's callback reads it, so it must be set before
    // the video is requested.
    coinsValue = value;
    ads->ShowRewardedVideo([this] { UpdateCoins(); });
}

void UIManager::LoadAdForGems(int value) {
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance;
    if (!ads) return;
    // Gem offers share coinsValue with coin offers, and UpdateGems reads it from there; gemValue
    // serves the combined offer.
    coinsValue = value;
    ads->ShowRewardedVideo([this] { UpdateGems(); });
}

void UIManager::LoadAdForGemsAndCoins(std::string value) {
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance;
    if (!ads) return;
    // The text has the form coins, plus sign, gems: "500+20" sets 500 coins and 20 gems. Without a
    // plus sign no video is offered, and a part that is not a number counts as 0.
    const auto plus = value.find('+');
    if (plus == std::string::npos) return;
    coinsValue = ParseOrZero(value.substr(0, plus));
    gemValue = ParseOrZero(value.substr(plus + 1));
    ads->ShowRewardedVideo([this] { UpdateGemsAndCoins(); });
}

void UIManager::UpdateCoins() {
    if (UserData* wallet = UserData::Instance()) wallet->UpdateCoins(coinsValue);
}

void UIManager::UpdateGems() {
    if (UserData* wallet = UserData::Instance()) wallet->UpdateGems(coinsValue);
}

void UIManager::UpdateGemsAndCoins() {
    UserData* wallet = UserData::Instance();
    // Coins and gems are paid together or, when there is no wallet, not at all.
    if (!wallet) return;
    wallet->UpdateCoins(coinsValue);
    wallet->UpdateGems(gemValue);
}

void UIManager::SetTutorial(bool check) {
    engine::Prefs& prefs = engine().prefs;
    // While IsTutorial is 1, which is also its value when nothing is stored, the hint stays as it
    // is.
    if (prefs.GetInt(PrefKeys::IsTutorial, 1) == 1) return;
    // Clearing the preferences keeps Awake from showing the pointer the next time the menu loads,
    // while the last line hides it now.
    prefs.SetInt(PrefKeys::ShowTutorial, 0);
    prefs.SetInt(PrefKeys::MainMenuTutorial, 0);
    if (tutorialPointer) tutorialPointer->SetActive(false);
}

void UIManager::RateUs() { LinkOpener::OpenAddress(engine(), storePage); }

void UIManager::OpenLink(std::string link) { LinkOpener::OpenAddress(engine(), link); }

void UIManager::SelectCentredTrack() {
    // The level loader races the stored track index of the environment; the menu's choice must reach it.
    if (!scroller || selectedEnvir == Envir::None) return;
    const int centred = scroller->CenteredIndex();
    // The stored number counts from 0 across the whole environment, not within a level. A negative
    // index means nothing is centred and keeps the earlier choice.
    if (centred >= 0) engine().prefs.SetInt(PrefKeys::TrackLevel(EnvNumber(selectedEnvir)), centred);
}

void UIManager::ShowLevel(int level) {
    if (!scroller || level < 1) return;
    // A locked level's tracks stay out of reach of its tab.
    if (level <= static_cast<int>(allLevels.size()) && allLevels[level - 1].lockBool &&
        allLevels[level - 1].lockBool->lockCheck)
        return;
    // Converts a level counted from 1 to its first page: with two tracks per level, level 2 goes
    // to page 2, the third track. Levels past the end of allLevels, or without a lock object, get
    // here as open.
    scroller->GoToPage((level - 1) * tracksPerLevel);
}

void UIManager::NextTrack() {
    if (scroller) scroller->NextPage();
}

void UIManager::PreviousTrack() {
    if (scroller) scroller->PreviousPage();
}

}  // namespace tricircuit
