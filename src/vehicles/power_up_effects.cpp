/*
 * Lets one power-up object fire copies of itself and reuse the finished ones. FireCopy takes a
 * parked copy or instantiates a new one, ParkCopy switches a used copy off and gives its id back
 * to the original, and PrepareCopies stocks the store ahead of time. Original and copy know each
 * other by object id alone, so each looks the other up before use. Separately, Update drains the
 * slot's timer image.
 */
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
        // With powerUpTimer at 8 and lerpValue at 2 the fill is 1 - 0.25 = 0.75. The time is added
        // afterwards, so the first frame shows a full ring.
        timer->fillAmount = 1.0f - std::clamp(powerUpTimer > 0.0f ? lerpValue / powerUpTimer : 1.0f, 0.0f, 1.0f);
        lerpValue += engine().time.deltaTime;
    } else {
        timer->fillAmount = 0.0f;
    }
}

engine::GameObject* PowerUpEffects::FireCopy(engine::GameObject* parent) {
    engine::GameObject* copy = nullptr;
    // Takes the most recently parked copy first. Ids whose object is gone, or whose object is
    // already active, are dropped for good.
    while (!copy && !spentCopies_.empty()) {
        copy = engine().FindObject(spentCopies_.back());
        spentCopies_.pop_back();
        if (copy && copy->activeSelf()) copy = nullptr;
    }
    if (!copy) {
        copy = engine().Instantiate(*gameObject(), parent);
        if (!copy) return nullptr;
        // This id marks the object as a copy: ParkCopy finds the owner by it, and PrepareCopies
        // does nothing on an object that has one.
        if (auto* made = copy->GetComponent<PowerUpEffects>()) made->original_ = gameObject()->id();
        copy->SetActive(true);
        return copy;
    }
    // A parked copy starts again as a new one would: this object's pose and designer values, nothing run.
    copy->SetParent(parent, false);
    copy->transform.localPosition = gameObject()->transform.localPosition;
    copy->transform.localRotation = gameObject()->transform.localRotation;
    copy->transform.localScale = gameObject()->transform.localScale;
    if (auto* again = copy->GetComponent<PowerUpEffects>()) {
        again->_type = _type;
        again->level = level;
        again->powerUpTimer = powerUpTimer;
        again->icon = icon;
        again->isExplosive = isExplosive;
        again->isAI = isAI;
        again->timer = nullptr;
        // A value left from the last use could already have reached powerUpTimer and would show
        // the timer as run out at once.
        again->lerpValue = 0.0f;
        again->powerEnable = again->isActive = false;
    }
    copy->SetActive(true);
    return copy;
}

void PowerUpEffects::PrepareCopies(int count) {
    engine::GameObject* object = gameObject();
    if (original_ || object->layer != kProjectileLayer || object->activeSelf()) return;
    spentCopies_.reserve(static_cast<std::size_t>(std::max(count, 0)));
    // Counts what is already parked: asking for 5 with 3 in store makes 2 more, and zero or less
    // makes none.
    while (static_cast<int>(spentCopies_.size()) < count) {
        engine::GameObject* copy = engine().Instantiate(*object, object->parent());
        if (!copy) return;
        if (auto* made = copy->GetComponent<PowerUpEffects>()) made->original_ = object->id();
        spentCopies_.push_back(copy->id());
    }
}

bool PowerUpEffects::ParkCopy() {
    engine::GameObject* source = original_ ? engine().FindObject(original_) : nullptr;
    auto* owner = source ? source->GetComponent<PowerUpEffects>() : nullptr;
    // False means the object is no copy or its original is gone; it is left untouched and still
    // active, for the caller to deal with.
    if (!owner) return false;
    // Switched off before its id is stored, because FireCopy discards parked ids whose object is
    // active.
    gameObject()->SetActive(false);
    owner->spentCopies_.push_back(gameObject()->id());
    return true;
}

void PowerUpEffects::DisablePower() {
    if (!isAI && releasePlayerSlot) releasePlayerSlot();
}

}  // namespace tricircuit
