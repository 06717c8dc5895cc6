/*
 * Collects the panels below the manager, hides them and then shows one at a time. The list must be
 * filled before the first switch, because a switch searches it by panel type.
 */
#include "frontend/canvas_manager.hpp"

#include "platform/base/log.hpp"

namespace tricircuit {

void CanvasType::DeclareFields(engine::FieldSet& f) {
    f("panelType", panelType)("leftPanel", leftPanel)("rightPanel", rightPanel);
}

void CanvasManager::DeclareFields(engine::FieldSet& f) { f.Operation("SwitchCanvas", &CanvasManager::SwitchCanvasTo); }

void CanvasManager::Awake() {
    allPanels = gameObject()->GetComponentsInChildren<CanvasType>(true);
    for (CanvasType* panel : allPanels) panel->gameObject()->SetActive(false);
    SwitchCanvas(PanelType::CarSelection);
}

void CanvasManager::SwitchCanvas(PanelType type) {
    // This is the panel on show, since a successful switch stores it in both fields. Hiding comes
    // first, so asking for the same panel again leaves it visible.
    if (previousPanel) previousPanel->gameObject()->SetActive(false);
    CanvasType* found = nullptr;
    // If two panels share a type, the first in the list is shown.
    for (CanvasType* panel : allPanels)
        if (panel->panelType == type) {
            found = panel;
            break;
        }
    if (!found) {
        engine::Log::Warning("The desired canvas was not found!");
        return;
    }
    found->gameObject()->SetActive(true);
    previousPanel = currentPanel = found;
}

}  // namespace tricircuit
