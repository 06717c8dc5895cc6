#include "vehicles/power_up_effects.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "vehicles/car_attributes.hpp"

namespace tricircuit {

void PowerUpEffects::DeclareFields(engine::FieldSet& f) {
    f("_type", _type)("level", level)("powerUpTimer", powerUpTimer)("icon", icon)("isExplosive", isExplosive);
    f("isAI", isAI);
    f.Operation("EnablePower", &PowerUpEffects::EnablePower);
    f.Operation("DisablePower", &PowerUpEffects::DisablePower);
}

void PowerUpEffects::Awake() {
    engine::GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    parentCar = root->GetComponent<CarAttributes>();
}

// The slot's radial timer runs down over powerUpTimer seconds of game time, so it stops while paused.
void PowerUpEffects::Update() {
    if (isAI || !powerEnable || !timer) return;
    if (lerpValue < powerUpTimer) {
        timer->fillAmount = 1.0f - std::clamp(powerUpTimer > 0.0f ? lerpValue / powerUpTimer : 1.0f, 0.0f, 1.0f);
        lerpValue += engine().time.deltaTime;
    } else {
        timer->fillAmount = 0.0f;
    }
}

void PowerUpEffects::DisablePower() {
    if (!isAI && releasePlayerSlot) releasePlayerSlot();
}

}  // namespace tricircuit
