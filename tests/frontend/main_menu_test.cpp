// The main menu scene driven through its own buttons: panels, mode and level locks, laps, offers.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "frontend/canvas_manager.hpp"
#include "frontend/menu_fixture.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/base/log.hpp"
#include "platform/services/analytics/local_analytics.hpp"
#include "platform/ui/text.hpp"
#include "presentation/sound_manager.hpp"

namespace tricircuit::testing {
namespace {

const std::string kMode = "Canvas/Panels/ModSelection";
const std::string kLevels = "Canvas/Panels/LevelSelection";

TEST_F(MenuTest, OpensOnTheCarSelectionWhateverTheSceneShows) {
    OpenMenu();
    CanvasManager* panels = CanvasManager::Instance();
    ASSERT_NE(panels->currentPanel, nullptr);
    EXPECT_EQ(panels->currentPanel->panelType, PanelType::CarSelection);
    // Counts the panels' own active flags: exactly one may be on, however many the scene file
    // leaves on.
    int shown = 0;
    for (CanvasType* panel : panels->panels()) shown += panel->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // No panel has the type None. The switch still hides the old panel and leaves currentPanel
    // pointing at it, so the last check can read it.
    panels->SwitchCanvas(PanelType::None);
    EXPECT_TRUE(engine::Log::Contains("The desired canvas was not found!", engine::LogLevel::Warning));
    EXPECT_FALSE(panels->currentPanel->gameObject()->activeSelf()) << "a missing panel leaves none shown";
}

TEST_F(MenuTest, LockedEnvironmentShowsComingSoonAndWritesNothing) {
    OpenMenu();
    ASSERT_TRUE(Press("Canvas/Panels/CarSelection/PlayButton"));
    ASSERT_TRUE(Press(kMode + "/NextButton"));
    // The page change is animated; the selected environment and the continue button are read once
    // the scroller has had time to settle.
    Frames(40);
    EXPECT_EQ(menu->selectedEnvir, Envir::Jungle);
    EXPECT_FALSE(menu->modContinueButton->interactable);
    // Taken after the paging, so that the comparison covers just the press on the locked mode. All
    // preferences are compared, so a write to any key would show.
    const auto before = Engine().prefs.values();
    ASSERT_TRUE(Press(kMode + "/ModScroller/Content/Jungle"));
    EXPECT_TRUE(Active("Canvas/Popups/ModeUnlockInfoPanel"));
    EXPECT_EQ(menu->modeInfoText->text, "Coming Soon");
    EXPECT_EQ(Engine().prefs.values(), before);
    // Press returns false for a control that is not interactable, and the mode panel must stay
    // open.
    EXPECT_FALSE(Press(kMode + "/ModContinueButton")) << "the continue control stays off for a locked mode";
    EXPECT_TRUE(Active(kMode));
}

// Choosing an open mode reports it to analytics by its name; a locked one reports nothing.
TEST_F(MenuTest, ChoosingAnOpenModeLogsItsAnalyticsEvent) {
    // Lives on the stack while the engine holds its address, so it has to be removed before the
    // test ends.
    engine::LocalAnalytics analytics(dataDir);
    Engine().AddSubsystem(&analytics);
    OpenMenu();
    ASSERT_TRUE(Press("Canvas/Panels/CarSelection/PlayButton"));
    ASSERT_TRUE(Press(kMode + "/ModScroller/Content/Desert"));
    ASSERT_TRUE(Press(kMode + "/NextButton"));
    Frames(40);
    // Jungle is locked: its press goes through but must leave no event in the file.
    ASSERT_TRUE(Press(kMode + "/ModScroller/Content/Jungle"));
    Engine().RemoveSubsystem(&analytics);
    std::vector<std::string> events;
    std::ifstream in(dataDir / "analytics.jsonl");
    // The file holds one JSON object per line.
    for (std::string line; std::getline(in, line);)
        if (const std::string event = nlohmann::json::parse(line)["event"]; event != "ad_impression")
            events.push_back(event);  // the menu's banner reports its revenue beside
    // The whole list is compared, so a second event from Jungle would fail as surely as a missing
    // one from Desert.
    EXPECT_EQ(events, std::vector<std::string>{"DesertEnvironment_Selected"});
}

// The music follows the scenes: the menu's over a race's, the race's quietly under the engines, and the
// menu's again at full volume on the way back (one sound manager plays all of it).
TEST_F(MenuTest, MenuAndRaceMusicTakeTurns) {
    // Settings for the race loaded further down: no tutorial, and environment 1, the Desert.
    Engine().prefs.SetInt("IsTutorial", 0);
    Engine().prefs.SetInt("SelectedEnv", 1);
    OpenMenu();
    // The pointer is kept across both scene loads, which works only because the same manager lives
    // on.
    SoundManager* sound = SoundManager::Existing();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->source(), nullptr);
    EXPECT_EQ(sound->source()->clip, sound->menuBG);
    EXPECT_FLOAT_EQ(sound->source()->volume, 1.0f);
    ASSERT_TRUE(LoadAsset("Desert"));
    Frames(2);
    // Had the race scene's own manager taken over, the old music source would no longer be the one
    // to check.
    EXPECT_EQ(SoundManager::Existing(), sound) << "the first manager plays on";
    EXPECT_EQ(sound->source()->clip, sound->gameplayBG);
    EXPECT_FLOAT_EQ(sound->source()->volume, 0.03f);
    OpenMenu();
    EXPECT_EQ(sound->source()->clip, sound->menuBG);
    EXPECT_FLOAT_EQ(sound->source()->volume, 1.0f);
}

// Menu presses click through the sound manager: panel switches and the other menu buttons, not a car
// switch. Each click is one more voice over the music.
TEST_F(MenuTest, MenuPressesClick) {
    // Added before the menu opens, so that the menu music is counted among its voices.
    engine::AudioSystem audio(engine::AudioBackend::Pull, assetDir);
    Engine().AddSubsystem(&audio);
    Engine().prefs.SetString("LastDateTime", "2026-12-24 08:00:00");  // no daily reward in the way
    OpenMenu();
    // The base for the counts below. They add up, as earlier clicks are still counted: 1 for the
    // music, then 2, 3 and 4.
    const int music = audio.playingVoices();
    EXPECT_EQ(music, 1) << "the menu music";
    ASSERT_TRUE(Press(std::string(kPanels) + "/CarSelection/ShopButton"));
    EXPECT_EQ(audio.playingVoices(), music + 1) << "a panel switch clicks";
    ASSERT_TRUE(Press("Canvas/TopBar/Coins/AddButton"));
    EXPECT_EQ(audio.playingVoices(), music + 2) << "a bound menu button clicks";
    ASSERT_TRUE(Press(std::string(kPanels) + "/Shop/BackButton"));
    ASSERT_TRUE(Press(std::string(kPanels) + "/CarSelection/CarIcons/Car3"));
    // Two presses but a single new voice. A click from the car switch would make it music + 4.
    EXPECT_EQ(audio.playingVoices(), music + 3) << "the way back clicks, the car switch does not";
    Engine().RemoveSubsystem(&audio);
}

// The parameter is the number of levels open in environment 1, as stored in EnvLevels1.
class LevelPadlocks : public MenuTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelPadlocks, FollowTheUnlockedLevelCount) {
    const int unlocked = GetParam();
    Engine().prefs.SetInt("EnvLevels1", unlocked);
    OpenMenu();
    OpenLevelSelection();
    ASSERT_EQ(menu->allLevels.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Entries count from 0 and the stored value is a count: with 1 stored, entry 0 is open and
        // entries 1 and 2 are locked; with 3 stored, none is. The padlock picture and the flag
        // beside it must agree.
        EXPECT_EQ(menu->allLevels[i].lockImage->activeSelf(), i >= unlocked) << "level entry " << i;
        EXPECT_EQ(menu->allLevels[i].lockBool->lockCheck, i >= unlocked) << "level entry " << i;
    }
    // Choosing the mode on the way to the level panel stored its environment.
    EXPECT_EQ(Engine().prefs.GetInt("SelectedEnv"), 1);
}

INSTANTIATE_TEST_SUITE_P(EnvLevels, LevelPadlocks, ::testing::Values(1, 3));

TEST_F(MenuTest, ContinueButtonOffOnALockedTrackAndWhileDragging) {
    // Unlike EnvLevels1 this is the number of the last open track, counted from 0: 2 opens tracks
    // 0, 1 and 2 and leaves 3, 4 and 5 locked.
    Engine().prefs.SetInt("Env1TrackUnlock", 2);
    OpenMenu();
    OpenLevelSelection();
    for (int track = 0; track < 6; ++track)
        EXPECT_EQ(menu->desertLevels[track].Lock, track > 2) << "the first three tracks open, track " << track;
    EXPECT_TRUE(menu->continueButton->interactable);
    EXPECT_EQ(menu->levelLable->text, "Level 1");
    // Pages count from 0 and labels from 1, so page 3 reads "Level 4". It is the first locked
    // track.
    menu->scroller->GoToPage(3);
    Frames(60);
    EXPECT_EQ(menu->levelLable->text, "Level 4");
    EXPECT_FALSE(menu->continueButton->interactable) << "a locked track";
    // Back to an open track, so that in the next step the drag alone can turn the button off.
    menu->scroller->GoToPage(2);
    Frames(60);
    EXPECT_TRUE(menu->continueButton->interactable);
    engine::PointerEventData drag;
    menu->scroller->OnBeginDrag(drag);
    Frames(2);
    EXPECT_FALSE(menu->continueButton->interactable) << "while dragging";
    menu->scroller->OnEndDrag(drag);
    // The button comes back once the drag has ended and the scroller has settled on its page.
    Frames(60);
    EXPECT_TRUE(menu->continueButton->interactable);
}

TEST_F(MenuTest, LapArrowsHoldOneToThree) {
    OpenMenu();
    // No laps are stored yet; the lower bound still gives 1.
    menu->UpdateLap(-1);
    EXPECT_EQ(menu->lapText->text, "1") << "down from nothing chosen gives 1";
    // Three steps up from 1: to 2, to 3, and held at 3. The last value is also the one stored.
    const char* shown[] = {"2", "3", "3"};
    for (const char* expected : shown) {
        menu->UpdateLap(1);
        EXPECT_EQ(menu->lapText->text, expected);
    }
    EXPECT_EQ(Engine().prefs.GetInt("Laps"), 3);
    menu->SetLap(7);
    EXPECT_EQ(Engine().prefs.GetInt("Laps"), 7) << "a lap button stores its own value";
}

// The track panel shows the stored laps, in every visit, and the arrows step from them.
TEST_F(MenuTest, LapControlShowsTheStoredChoice) {
    const std::string lapText = std::string(kLevels) + "/Laps/LapText";
    // Stored before the menu opens, so the panel has to take its text from the preference and not
    // from the scene.
    Engine().prefs.SetInt("Laps", 3);
    OpenMenu();
    OpenLevelSelection();
    ASSERT_TRUE(Active(kLevels));
    EXPECT_EQ(Engine().Find(lapText)->GetComponent<engine::Text>()->text, "3");
    // One step down from the stored 3; had the arrows started from a count of their own, the
    // result would not be 2.
    ASSERT_TRUE(Press(std::string(kLevels) + "/Laps/LapDown"));
    EXPECT_EQ(Engine().prefs.GetInt("Laps"), 2);
    OpenMenu();
    // A second visit after a fresh load, so the text object is looked up again and the 2 can only
    // come from the preference.
    OpenLevelSelection();
    EXPECT_EQ(Engine().Find(lapText)->GetComponent<engine::Text>()->text, "2");
    ASSERT_TRUE(Press(std::string(kLevels) + "/Laps/LapUp"));
    // The second press finds 3 already reached and leaves it there.
    ASSERT_TRUE(Press(std::string(kLevels) + "/Laps/LapUp"));
    EXPECT_EQ(Engine().prefs.GetInt("Laps"), 3);
}

TEST_F(MenuTest, CombinedOfferPaysCoinsAndGemsAfterTheVideo) {
    OpenMenu();
    // Waits until a video is ready, so that the refusal below is due to the text and not to a
    // missing advert.
    AwaitAdverts();
    const auto coins = [&] { return Engine().prefs.GetInt("Coins"); };
    menu->LoadAdForGemsAndCoins("100");
    EXPECT_FALSE(ads->showing()) << "without a '+' no video is asked for";
    // Coins stand before the '+' and gems after it: 500 + 100 gives 600 coins, and 5 more gems
    // give 15, so the player starts with 10.
    menu->LoadAdForGemsAndCoins("100+5");
    EXPECT_TRUE(ads->showing());
    EXPECT_EQ(coins(), 500) << "nothing before the reward";
    Seconds(adSettings.rewardedSeconds + 0.2);
    EXPECT_EQ(coins(), 600);
    EXPECT_EQ(Engine().prefs.GetInt("Gems"), 15);
    // The top bar must show the new total without the menu being opened again.
    auto* label = Engine().Find("Canvas/TopBar/Coins/Value")->GetComponent<engine::Text>();
    EXPECT_EQ(label->text, "600");
}

TEST_F(MenuTest, WatchingAVideoOpensOneMoreLevel) {
    OpenMenu();
    OpenLevelSelection();
    AwaitAdverts();
    ASSERT_TRUE(Press(kLevels + "/WatchAdButton"));
    Seconds(adSettings.rewardedSeconds + 0.2);
    // One level was open, the video makes it two: entry 1 loses its padlock and entry 2 keeps it.
    // The open panel shows this at once, with no second visit.
    EXPECT_EQ(Engine().prefs.GetInt("EnvLevels1"), 2);
    EXPECT_FALSE(menu->allLevels[1].lockImage->activeSelf());
    EXPECT_TRUE(menu->allLevels[2].lockImage->activeSelf());
}

}  // namespace
}  // namespace tricircuit::testing
