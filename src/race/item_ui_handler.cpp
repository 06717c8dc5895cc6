/*
 * Fires the held power-up when its slot is tapped, through the race controller, and finds the
 * slot's widgets by walking first children. Reordering those children breaks the lookups, which
 * return null when a step is missing.
 */
#include "race/item_ui_handler.hpp"

#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "race/game_manager.hpp"

namespace tricircuit {

void ItemUIHandler::DeclareFields(engine::FieldSet& f) { f.Operation("EnableItem", &ItemUIHandler::EnableItem); }

void ItemUIHandler::EnableItem() {
    GameManager* race = GameManager::instance;
    // While a power-up runs the slots' buttons are off, whichever way the tap arrives.
    if (!race || !alreadyinUse || (button() && !button()->interactable)) return;
    // EnablePower takes its slot from itemToUse, which the last grant may have pointed at another
    // slot, so it must be set first.
    race->itemToUse = this;
    race->EnablePower();
}

engine::GameObject* ItemUIHandler::iconButton() const {
    return gameObject()->childCount() > 0 ? gameObject()->GetChild(0) : nullptr;
}

engine::Button* ItemUIHandler::button() const {
    engine::GameObject* b = iconButton();
    return b ? b->GetComponent<engine::Button>() : nullptr;
}

engine::Image* ItemUIHandler::icon() const {
    engine::GameObject* b = iconButton();
    return b ? b->GetComponent<engine::Image>() : nullptr;
}

engine::Image* ItemUIHandler::radialTimer() const {
    engine::GameObject* b = iconButton();
    return b && b->childCount() > 0 ? b->GetChild(0)->GetComponent<engine::Image>() : nullptr;
}

}  // namespace tricircuit
