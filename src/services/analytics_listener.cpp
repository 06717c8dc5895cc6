/*
 * Turns calls from panels and buttons into analytics events. A bound operation runs its handler,
 * which looks up its own name through EventOf and hands the event name to Log, and Log passes it
 * to the tracker if there is one. The three handlers that take an argument build the event name
 * from it and skip the table. A fixed operation's name is written in the table, in DeclareFields
 * and in its handler, and the spellings have to agree. The handlers use no instance state, so they
 * work before Start has run.
 */
#include "services/analytics_listener.hpp"

#include <utility>

#include "platform/base/log.hpp"
#include "services/analytics_tracker.hpp"

namespace tricircuit {

// Null until a Start has run and again once the copy it points to is destroyed, so test it before
// use. Logging does not go through it.
AnalyticsListener* AnalyticsListener::AnalyticsListener_ins = nullptr;

namespace {

// Operation name, event name.
constexpr std::pair<const char*, const char*> kEvents[] = {
    {"UserConsent_Panel_Opened", "UserConsent_Panel_Opened"},
    {"UserConsent_Panel_Closed", "UserConsent_Panel_Closed"},
    {"UserConsentYes_BtnClick", "UserConsent_Panel_Yes_BtnClick"},
    {"UserConsentNo_BtnClick", "UserConsent_Panel_No_BtnClick"},
    {"MenuScreenOpen", "MainMenu_Opened"},
    {"MenuScreenClose", "MainMenu_Closed"},
    {"MoreApps_BtnClick", "MainMenu_MoreApps_BtnClick"},
    {"RateUs_BtnClick", "MainMenu_RateUs_BtnClick"},
    {"PrivacyBtnClick", "MainMenu_PrivacyPolicy_BtnClick"},
    {"ModeSelectionOpened", "Mode_Selection_Opened"},
    {"ModeSelectionClosed", "Mode_Selection_Closed"},
    {"Exit_Panel_Opened", "Exit_Panel_Opened"},
    {"Exit_Panel_Closed", "Exit_Panel_Closed"},
    {"Exit_Panel_Yes_BtnClick", "Exit_Panel_Yes_BtnClick"},
    {"Exit_Panel_No_BtnClick", "Exit_Panel_No_BtnClick"},
    {"RobotSelectionOpen", "RobotSelection_Opened"},
    {"RoboSkinSelected", "Robot_Skin_Selected"},
    {"RobotSelectionClose", "RobotSelection_Closed"},
    {"CarSelectionOpen", "CarSelection_Opened"},
    {"CarSelectionClose", "CarSelection_Closed"},
    {"LevelSelectionOpen", "LevelSelection_Opened"},
    {"BikeSelectionOpen", "BikeSelection_Opened"},
    {"BikeSelectionClose", "BikeSelection_Closed"},
    {"Tutorial_Skip_ButtonPressed", "Tutorial_Skip_Button_Pressed"},
    {"Revive_Panel_Yes_BtnClick", "GamePlay_Revive_Panel_Yes_BtnClick"},
    {"Revive_Panel_Timeup", "GamePlay_Revive_Panel_TimeUp"},
    {"DoubleReward_Panel_Opened", "GameOver_DoubleReward_Panel_Opened"},
    {"DoubleReward_Panel_Closed", "GameOver_DoubleReward_Panel_Closed"},
    {"DoubleReward_Panel_Yes_BtnClick", "GameOver_DoubleReward_Yes_BtnClick"},
    {"DoubleReward_Panel_Timeup", "GameOver_DoubleReward_TimeUp"},
    {"RateUs_Panel_Opened", "GameOver_RateUs_Panel_Opened"},
    {"RateUs_Panel_Closed", "GameOver_RateUs_Panel_Closed"},
    {"RateUs_Panel_Yes_BtnClick", "GameOver_RateUs_Panel_Rate_BtnClick"},
    {"RateUs_Panel_Cancel_BtnClick", "GameOver_RateUs_Panel_Cancel_BtnClick"},
};

}  // namespace

// Maps an operation to its event by exact, case-sensitive text: "MenuScreenOpen" gives
// "MainMenu_Opened", "menuscreenopen" gives null. The result points at a string literal, so it
// stays valid for the whole run and nobody has to free it.
const char* AnalyticsListener::EventOf(const std::string& operation) {
    // The first matching row wins, so a second row with the same operation name would never be
    // reached.
    for (const auto& [op, event] : kEvents)
        if (operation == op) return event;
    // The handlers pass this result straight to Log, whose parameter is a std::string, and a
    // std::string must not be built from null. An operation renamed in its handler therefore needs
    // its table row renamed as well.
    return nullptr;
}

// Nothing is queued: an event sent while no tracker exists is dropped, as is one the tracker
// receives before it is initialised.
void AnalyticsListener::Log(const std::string& event) {
    // The tracker is looked up at each call and not kept, so the listener may be created before it
    // or outlive it.
    if (AnalyticsTracker* tracker = AnalyticsTracker::Instance) tracker->LogEvent(event);
}

// The latest copy to start takes the pointer over, unlike the tracker, where the first live copy
// keeps it and later ones destroy themselves.
void AnalyticsListener::Start() { AnalyticsListener_ins = this; }

void AnalyticsListener::OnDestroy() {
    // If copy A starts, then copy B, the pointer holds B; destroying A afterwards must not clear
    // it.
    if (AnalyticsListener_ins == this) AnalyticsListener_ins = nullptr;
}

// Publishes the handlers under text names. The strings, not the C++ method names, are the keys, so
// changing one can break a binding that uses it.
void AnalyticsListener::DeclareFields(engine::FieldSet& f) {
    f.Operation("UserConsent_Panel_Opened", &AnalyticsListener::UserConsent_Panel_Opened);
    f.Operation("UserConsent_Panel_Closed", &AnalyticsListener::UserConsent_Panel_Closed);
    f.Operation("UserConsentYes_BtnClick", &AnalyticsListener::UserConsentYes_BtnClick);
    f.Operation("UserConsentNo_BtnClick", &AnalyticsListener::UserConsentNo_BtnClick);
    f.Operation("MenuScreenOpen", &AnalyticsListener::MenuScreenOpen);
    f.Operation("MenuScreenClose", &AnalyticsListener::MenuScreenClose);
    f.Operation("MoreApps_BtnClick", &AnalyticsListener::MoreApps_BtnClick);
    f.Operation("RateUs_BtnClick", &AnalyticsListener::RateUs_BtnClick);
    f.Operation("PrivacyBtnClick", &AnalyticsListener::PrivacyBtnClick);
    f.Operation("ModeSelectionOpened", &AnalyticsListener::ModeSelectionOpened);
    f.Operation("ModeSelectionClosed", &AnalyticsListener::ModeSelectionClosed);
    f.Operation("Exit_Panel_Opened", &AnalyticsListener::Exit_Panel_Opened);
    f.Operation("Exit_Panel_Closed", &AnalyticsListener::Exit_Panel_Closed);
    f.Operation("Exit_Panel_Yes_BtnClick", &AnalyticsListener::Exit_Panel_Yes_BtnClick);
    f.Operation("Exit_Panel_No_BtnClick", &AnalyticsListener::Exit_Panel_No_BtnClick);
    f.Operation("RobotSelectionOpen", &AnalyticsListener::RobotSelectionOpen);
    f.Operation("RoboSkinSelected", &AnalyticsListener::RoboSkinSelected);
    f.Operation("RobotSelectionClose", &AnalyticsListener::RobotSelectionClose);
    f.Operation("CarSelectionOpen", &AnalyticsListener::CarSelectionOpen);
    f.Operation("CarSelectionClose", &AnalyticsListener::CarSelectionClose);
    f.Operation("LevelSelectionOpen", &AnalyticsListener::LevelSelectionOpen);
    f.Operation("BikeSelectionOpen", &AnalyticsListener::BikeSelectionOpen);
    f.Operation("BikeSelectionClose", &AnalyticsListener::BikeSelectionClose);
    f.Operation("Tutorial_Skip_ButtonPressed", &AnalyticsListener::Tutorial_Skip_ButtonPressed);
    f.Operation("Revive_Panel_Yes_BtnClick", &AnalyticsListener::Revive_Panel_Yes_BtnClick);
    f.Operation("Revive_Panel_Timeup", &AnalyticsListener::Revive_Panel_Timeup);
    f.Operation("DoubleReward_Panel_Opened", &AnalyticsListener::DoubleReward_Panel_Opened);
    f.Operation("DoubleReward_Panel_Closed", &AnalyticsListener::DoubleReward_Panel_Closed);
    f.Operation("DoubleReward_Panel_Yes_BtnClick", &AnalyticsListener::DoubleReward_Panel_Yes_BtnClick);
    f.Operation("DoubleReward_Panel_Timeup", &AnalyticsListener::DoubleReward_Panel_Timeup);
    f.Operation("RateUs_Panel_Opened", &AnalyticsListener::RateUs_Panel_Opened);
    f.Operation("RateUs_Panel_Closed", &AnalyticsListener::RateUs_Panel_Closed);
    f.Operation("RateUs_Panel_Yes_BtnClick", &AnalyticsListener::RateUs_Panel_Yes_BtnClick);
    f.Operation("RateUs_Panel_Cancel_BtnClick", &AnalyticsListener::RateUs_Panel_Cancel_BtnClick);
    // These three handlers take a text argument and have no row in the table, so EventOf returns
    // null for their names.
    f.Operation("EnvionmentSelected", &AnalyticsListener::EnvionmentSelected);
    f.Operation("MenuOpend", &AnalyticsListener::MenuOpend);
    f.Operation("MenuClosed", &AnalyticsListener::MenuClosed);
}

// Here and below, the literal is the operation's name, not the event's. The two often differ:
// "UserConsentYes_BtnClick" is logged as "UserConsent_Panel_Yes_BtnClick".
void AnalyticsListener::UserConsent_Panel_Opened() { Log(EventOf("UserConsent_Panel_Opened")); }
void AnalyticsListener::UserConsent_Panel_Closed() { Log(EventOf("UserConsent_Panel_Closed")); }
void AnalyticsListener::UserConsentYes_BtnClick() { Log(EventOf("UserConsentYes_BtnClick")); }
void AnalyticsListener::UserConsentNo_BtnClick() { Log(EventOf("UserConsentNo_BtnClick")); }
void AnalyticsListener::MenuScreenOpen() {
    // Written whether or not a tracker takes the event, so the log shows that the call arrived
    // even when the event is dropped.
    engine::Log::Info("MainMenu_Opened");
    Log(EventOf("MenuScreenOpen"));
}
void AnalyticsListener::MenuScreenClose() {
    // This text is not the event name: the log reads "MainMenu_Screen_Closed" while the event sent
    // is "MainMenu_Closed".
    engine::Log::Info("MainMenu_Screen_Closed");
    Log(EventOf("MenuScreenClose"));
}
void AnalyticsListener::MoreApps_BtnClick() { Log(EventOf("MoreApps_BtnClick")); }
// Logs the main menu's button, "MainMenu_RateUs_BtnClick"; the RateUs_Panel handlers further down
// log events that start with "GameOver_".
void AnalyticsListener::RateUs_BtnClick() { Log(EventOf("RateUs_BtnClick")); }
void AnalyticsListener::PrivacyBtnClick() { Log(EventOf("PrivacyBtnClick")); }
void AnalyticsListener::ModeSelectionOpened() { Log(EventOf("ModeSelectionOpened")); }
void AnalyticsListener::ModeSelectionClosed() { Log(EventOf("ModeSelectionClosed")); }
void AnalyticsListener::Exit_Panel_Opened() { Log(EventOf("Exit_Panel_Opened")); }
void AnalyticsListener::Exit_Panel_Closed() { Log(EventOf("Exit_Panel_Closed")); }
void AnalyticsListener::Exit_Panel_Yes_BtnClick() { Log(EventOf("Exit_Panel_Yes_BtnClick")); }
void AnalyticsListener::Exit_Panel_No_BtnClick() { Log(EventOf("Exit_Panel_No_BtnClick")); }
void AnalyticsListener::RobotSelectionOpen() { Log(EventOf("RobotSelectionOpen")); }
void AnalyticsListener::RoboSkinSelected() { Log(EventOf("RoboSkinSelected")); }
void AnalyticsListener::RobotSelectionClose() { Log(EventOf("RobotSelectionClose")); }
void AnalyticsListener::CarSelectionOpen() { Log(EventOf("CarSelectionOpen")); }
void AnalyticsListener::CarSelectionClose() { Log(EventOf("CarSelectionClose")); }
void AnalyticsListener::LevelSelectionOpen() { Log(EventOf("LevelSelectionOpen")); }
void AnalyticsListener::BikeSelectionOpen() { Log(EventOf("BikeSelectionOpen")); }
void AnalyticsListener::BikeSelectionClose() { Log(EventOf("BikeSelectionClose")); }
void AnalyticsListener::Tutorial_Skip_ButtonPressed() { Log(EventOf("Tutorial_Skip_ButtonPressed")); }
void AnalyticsListener::Revive_Panel_Yes_BtnClick() { Log(EventOf("Revive_Panel_Yes_BtnClick")); }
void AnalyticsListener::Revive_Panel_Timeup() { Log(EventOf("Revive_Panel_Timeup")); }
void AnalyticsListener::DoubleReward_Panel_Opened() { Log(EventOf("DoubleReward_Panel_Opened")); }
void AnalyticsListener::DoubleReward_Panel_Closed() { Log(EventOf("DoubleReward_Panel_Closed")); }
void AnalyticsListener::DoubleReward_Panel_Yes_BtnClick() { Log(EventOf("DoubleReward_Panel_Yes_BtnClick")); }
// The event is "GameOver_DoubleReward_TimeUp", without "Panel" and with a capital U, so it cannot
// be derived from the operation's name by adding a prefix.
void AnalyticsListener::DoubleReward_Panel_Timeup() { Log(EventOf("DoubleReward_Panel_Timeup")); }
void AnalyticsListener::RateUs_Panel_Opened() { Log(EventOf("RateUs_Panel_Opened")); }
void AnalyticsListener::RateUs_Panel_Closed() { Log(EventOf("RateUs_Panel_Closed")); }
// "Yes" in the operation becomes "Rate" in the event: "GameOver_RateUs_Panel_Rate_BtnClick".
void AnalyticsListener::RateUs_Panel_Yes_BtnClick() { Log(EventOf("RateUs_Panel_Yes_BtnClick")); }
void AnalyticsListener::RateUs_Panel_Cancel_BtnClick() { Log(EventOf("RateUs_Panel_Cancel_BtnClick")); }

// No separator is put after the argument: "Snow" gives "SnowEnvironment_Selected", and an empty
// argument gives "Environment_Selected".
void AnalyticsListener::EnvionmentSelected(const std::string& envir) { Log(envir + "Environment_Selected"); }
// The underscore is added here, so the argument comes without one. "MainMenu" gives
// "MainMenu_Opened", the event MenuScreenOpen also sends, so binding both to one panel would count
// each opening twice.
void AnalyticsListener::MenuOpend(const std::string& menu) { Log(menu + "_Opened"); }
// Pairs with MenuOpend: give both the same text, or the opened and closed events will not match
// up. An empty argument gives "_Closed".
void AnalyticsListener::MenuClosed(const std::string& menu) { Log(menu + "_Closed"); }

}  // namespace tricircuit
