/*
 * Turns touches into two virtual axes, moveH for steering and moveV for throttle, and a short tap
 * into a power-up. Update re-reads the preference each frame, so the mode can switch mid-race;
 * switching it off and disabling the component both go through Release. One finger at a time owns
 * the steering, from its Began phase until Ended or Canceled.
 */
#include "race/one_hand_touch_drive.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "playerdata/pref_keys.hpp"
#include "race/game_manager.hpp"
#include "race/item_ui_handler.hpp"
#include "race/level_manager.hpp"

namespace tricircuit {

void OneHandTouchDrive::DeclareFields(engine::FieldSet& f) {
    f("twoThumbControls", twoThumbControls)("fullSteerDrag", fullSteerDrag)("tapSeconds", tapSeconds)("tapSlop",
                                                                                                      tapSlop);
}

void OneHandTouchDrive::Update() {
    const bool wanted = engine().prefs.GetInt(PrefKeys::OneHandTouch, 0) == 1;
    // active_ starts false, so the pads are left as they are until the mode has first been
    // switched on.
    if (wanted != active_) {
        active_ = wanted;
        if (twoThumbControls) twoThumbControls->SetActive(!wanted);
        if (!wanted) Release();
    }
    if (!active_) return;
    const LevelManager* level = LevelManager::Instance;
    const bool racing = level && level->IsLevelStarted();
    if (racing != throttle_) {
        engine::Input::SetVirtual("moveV", racing ? 1.0f : 0.0f);
        throttle_ = racing;
    }
    const glm::vec2 screen = glm::max(glm::vec2(engine::Input::screenSize()), glm::vec2(1.0f));
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        if (finger_ < 0 && touch.phase == engine::TouchPhase::Began && touch.position.y < screen.y * 0.5f) {
            finger_ = touch.fingerId;
            downAt_ = touch.position;
            downTime_ = engine().time.unscaledTime;
            maxMove_ = 0.0f;
        }
        if (touch.fingerId != finger_) continue;
        // The farthest distance is kept, not the latest, so a quick drag that returns to its start
        // is no tap.
        maxMove_ = std::max(maxMove_, glm::length(touch.position - downAt_));
        // With 0.12 on a screen 1000 px wide, 60 px to the right gives 0.5 and 120 px or more
        // gives 1; the 0.01 floor keeps the divisor above zero.
        const float steer = (touch.position.x - downAt_.x) / (std::max(fullSteerDrag, 0.01f) * screen.x);
        engine::Input::SetVirtual("moveH", std::clamp(steer, -1.0f, 1.0f));
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
            const bool tap = engine().time.unscaledTime - downTime_ < tapSeconds && maxMove_ < tapSlop * screen.x;
            engine::Input::SetVirtual("moveH", 0.0f);
            finger_ = -1;
            if (tap && racing) FirePowerUp();
        }
    }
}

void OneHandTouchDrive::FirePowerUp() {
    const GameManager* race = GameManager::instance;
    if (!race) return;
    for (engine::GameObject* slot : race->allPower) {
        ItemUIHandler* item = slot ? slot->GetComponent<ItemUIHandler>() : nullptr;
        // The first match ends the search, so a tap fires at most one item.
        if (item && item->alreadyinUse) {
            item->EnableItem();
            return;
        }
    }
}

void OneHandTouchDrive::Release() {
    // Only an axis still held from here is zeroed, so a repeated call writes nothing.
    if (finger_ >= 0) engine::Input::SetVirtual("moveH", 0.0f);
    if (throttle_) engine::Input::SetVirtual("moveV", 0.0f);
    finger_ = -1;
    throttle_ = false;
}

void OneHandTouchDrive::OnDisable() { Release(); }

}  // namespace tricircuit
