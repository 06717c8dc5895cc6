// The race controller's side of the player's power-ups: the grant when the kart drives through a box,
// firing from a slot, and freeing the slot when the power-up ends.
#include "platform/base/log.hpp"
#include "platform/base/random.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "race/game_manager.hpp"
#include "race/item_ui_handler.hpp"
#include "race/track/layers.hpp"
#include "vehicles/arcade_vehicle_controller.hpp"
#include "vehicles/power_up_effects.hpp"
#include "vehicles/race_state.hpp"

namespace tricircuit {

namespace {

ItemUIHandler* SlotOf(engine::GameObject* slot) { return slot ? slot->GetComponent<ItemUIHandler>() : nullptr; }

void SetSlotButtons(const std::vector<engine::GameObject*>& slots, bool interactable) {
    for (engine::GameObject* slot : slots)
        if (ItemUIHandler* handler = SlotOf(slot))
            if (engine::Button* b = handler->button()) b->interactable = interactable;
}

}  // namespace

void GameManager::EnableRandomPower() {
    ItemUIHandler* free = nullptr;
    for (engine::GameObject* slot : allPower)
        if (ItemUIHandler* handler = SlotOf(slot); handler && !handler->alreadyinUse) {
            free = handler;
            powerSlot = slot;
            break;
        }
    if (!free || powerUps.empty()) return;
    randomIndex = engine::Random::Range(0, static_cast<int>(powerUps.size()));
    // While a slot is in use the same power-up is never granted twice in a row.
    if (lastActivePowerIndex >= 0 && randomIndex == lastActivePowerIndex) return;
    itemToUse = free;
    lastActivePowerIndex = randomIndex;
    PowerUpEffects* power = powerUps[randomIndex];
    if (engine::GameObject* button = free->iconButton()) button->SetActive(true);
    free->alreadyinUse = true;
    free->PowerIndex = randomIndex;
    if (!power) return;
    power->isActive = true;
    if (engine::Image* icon = free->icon()) icon->sprite = power->icon;
    power->timer = free->radialTimer();
}

void GameManager::EnablePower() {
    if (!itemToUse || itemToUse->PowerIndex < 0 || itemToUse->PowerIndex >= static_cast<int>(powerUps.size())) return;
    PowerUpEffects* power = powerUps[itemToUse->PowerIndex];
    if (!power) return;
    SetSlotButtons(allPower, false);
    firingSlot = itemToUse;
    power->powerEnable = true;
    if (player) player->PlayEffect(player->fireSound);
    if (power->gameObject()->layer == layers::kProjectile) {
        engine::GameObject* parent = player ? player->gameObject() : power->gameObject()->parent();
        projectile = power->FireCopy(parent);
        if (auto* copy = projectile ? projectile->GetComponent<PowerUpEffects>() : nullptr) copy->EnablePower();
    } else {
        power->gameObject()->SetActive(true);
        power->EnablePower();
    }
}

// The slot freed is the one whose power-up was fired: a box picked up while it ran moved itemToUse to
// the newly filled slot, which keeps its power-up.
// The key stands for a tap on the slot: it presses the slot's button, which fires only while the button
// takes clicks (shown, interactable: not while a fired power-up runs), and only while the race runs.
void GameManager::FirePowerUpKey() {
    if (isPause || isGameFinish || isLeaving || !RaceState::Current().Started()) return;
    for (engine::GameObject* slot : allPower)
        if (ItemUIHandler* handler = SlotOf(slot); handler && handler->alreadyinUse)
            if (engine::Button* b = handler->button(); b && b->interactable && b->gameObject()->activeInHierarchy()) {
                b->Click();
                return;
            }
}

void GameManager::ReleasePowerSlot() {
    if (firingSlot) {
        firingSlot->alreadyinUse = false;
        if (engine::GameObject* button = firingSlot->iconButton()) button->SetActive(false);
        firingSlot = nullptr;
    }
    SetSlotButtons(allPower, true);
    for (engine::GameObject* slot : allPower)
        if (ItemUIHandler* handler = SlotOf(slot); handler && handler->alreadyinUse) return;
    lastActivePowerIndex = -1;
}

}  // namespace tricircuit
