/*
 * Forwards a component's requests to its owner object and to the engine, which keeps the delayed
 * calls and routines. The engine is reached through the owner, so these calls need a component
 * that is attached to an object.
 */
#include "platform/core/component.hpp"

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"

namespace engine {

Transform& Component::transform() const { return owner_->transform; }
Engine& Component::engine() const { return owner_->engine(); }

void Component::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // Outside a scene or under an inactive object only the flag changes, and the engine is not
    // told.
    if (!owner_ || !owner_->scene() || !owner_->activeInHierarchy()) return;
    if (on) engine().EnableComponent(this);
    else engine().DisableComponent(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && live_; }

void Component::Invoke(const std::string& operation, float delay) {
    engine().ScheduleInvoke(this, operation, delay, 0.0f);
}
void Component::InvokeRepeating(const std::string& operation, float delay, float rate) {
    engine().ScheduleInvoke(this, operation, delay, rate);
}
void Component::CancelInvoke(const std::string& operation) { engine().CancelInvokes(this, &operation); }
// The null name stands for every operation of this component.
void Component::CancelInvoke() { engine().CancelInvokes(this, nullptr); }
bool Component::IsInvoking(const std::string& operation) const { return engine().IsInvoking(this, operation); }
bool Component::SendMessage(const std::string& operation) { return engine().RunOperation(this, operation); }

RoutineId Component::StartCoroutine(Routine routine) {
    // A disabled component on an active object is refused too; the routine is dropped and 0
    // returned.
    if (!live_) {
        Log::Warning("Coroutine couldn't be started because the game object '" + owner_->Path() + "' is inactive!");
        return 0;
    }
    return engine().StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) { engine().StopRoutine(id); }
void Component::StopAllCoroutines() { engine().StopRoutinesOf(this); }

}  // namespace engine
