/*
 * Turns a press on a menu control into either a panel switch or the choice of an environment.
 * OnPointerDown first copies the menu's selected environment and its lock state into the control,
 * then calls OnEventTrigger, which acts on those copies according to buttonType. OnEventTrigger is
 * also registered as an operation, and run that way it works with whatever values the control
 * holds at that moment.
 */
#include "frontend/event_controller.hpp"

#include "frontend/canvas_manager.hpp"
#include "frontend/ui_manager.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "playerdata/pref_keys.hpp"
#include "presentation/sound_manager.hpp"
#include "services/analytics_listener.hpp"

namespace tricircuit {

void EventController::DeclareFields(engine::FieldSet& f) {
    f("buttonType", buttonType)("panelToSwitch", panelToSwitch)("carToSwitch", carToSwitch);
    f("selectedEnvir", selectedEnvir);
    f.Operation("OnEventTrigger", &EventController::OnEventTrigger);
}

// Values outside the three named ones give an empty string rather than null, so OnEventTrigger can
// append the result to its log text.
const char* EventController::GetEnvName(Envir env) {
    switch (env) {
        case Envir::Desert: return "Desert";
        case Envir::Jungle: return "Jungle";
        case Envir::Chess: return "Chess";
        default: return "";
    }
}

void EventController::OnPointerDown(engine::PointerEventData&) {
    UIManager* menu = UIManager::Instance();
    if (!menu) return;
    // A control that is also a button follows the button's switch (the mode panel's continue control).
    if (const auto* button = gameObject()->GetComponent<engine::Button>(); button && !button->interactable) return;
    // With no lock record for the environment, islock keeps its value from the previous press, or
    // true if there was none.
    if (const EnvironmentLock* lock = menu->LockOf(menu->selectedEnvir)) islock = lock->isLock;
    engine::Log::Info(std::to_string(static_cast<int>(menu->selectedEnvir)));
    selectedEnvir = menu->selectedEnvir;
    OnEventTrigger();
    if (SoundManager* sound = SoundManager::Existing()) sound->ButtonClick();
}

void EventController::OnEventTrigger() {
    UIManager* menu = UIManager::Instance();
    if (!menu) return;
    if (buttonType == ButtonType::SwitchPanel) {
        if (!islock)
            if (CanvasManager* panels = CanvasManager::Instance()) panels->SwitchCanvas(panelToSwitch);
        return;
    }
    if (buttonType != ButtonType::EnvironmentSelection) return;

    engine::Prefs& prefs = engine().prefs;
    const int env = static_cast<int>(selectedEnvir);
    switch (selectedEnvir) {
        case Envir::Desert: menu->scroller = menu->desertScroller; break;
        case Envir::Jungle: menu->scroller = menu->jungleScroller; break;
        case Envir::Chess: menu->scroller = menu->chessScroller; break;
        default: break;
    }
    menu->selectedEnvir = selectedEnvir;
    // The stored value is the highest open track index, not a count: 0, also the default, opens
    // the first track, and 2 opens entries 0 to 2 if the list is that long.
    const int t = prefs.GetInt(PrefKeys::EnvTrackUnlock(env), 0);
    engine::Log::Info(std::to_string(t + 1));
    if (std::vector<TrackLevelUI>* tracks = menu->TracksOf(selectedEnvir))
        for (int i = 0; i <= t && i < static_cast<int>(tracks->size()); ++i) {
            (*tracks)[i].Lock = false;
            if ((*tracks)[i].lockImage) (*tracks)[i].lockImage->SetActive(false);
        }
    // This return comes before the first SetInt, so a locked environment does not become the
    // stored selection.
    if (islock) {
        menu->CheckMode();
        return;
    }
    prefs.SetInt(PrefKeys::SelectedEnv, env);
    if (EnvironmentLock* lock = menu->LockOf(selectedEnvir)) {
        const int count = prefs.GetInt(PrefKeys::EnvLevels(env), 1);
        lock->numberOfLevelsUnlocked = count;
        auto& levels = menu->allLevels;
        if (count == 1)
            for (std::size_t i = 1; i < levels.size(); ++i) levels[i].SetLocked(true);
        else
            for (int i = 0; i < count && i < static_cast<int>(levels.size()); ++i) levels[i].SetLocked(false);
    }
    engine::Log::Info(std::string("ModeNo_") + std::to_string(env) + " " + GetEnvName());
    if (AnalyticsListener* analytics = AnalyticsListener::AnalyticsListener_ins)
        analytics->EnvionmentSelected(GetEnvName());
    // Environment numbers run one above the image indexes: number 2 shows image 1 and hides the
    // rest, and number 0 hides them all.
    for (std::size_t i = 0; i < menu->LevelImages.size(); ++i)
        if (menu->LevelImages[i]) menu->LevelImages[i]->SetActive(static_cast<int>(i) == env - 1);
}

}  // namespace tricircuit
