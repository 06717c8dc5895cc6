// Delayed calls of operations by name and waiting routines, resumed by the frame loop.
#include "platform/core/engine.hpp"

#include <algorithm>

#include "platform/base/log.hpp"
#include "platform/core/fields.hpp"

namespace engine {

// --- delayed calls --------------------------------------------------------------------------------

void Engine::ScheduleInvoke(Component* owner, const std::string& operation, float delay, float rate) {
    // Due times run on time.time, not unscaledTime. A negative delay or rate is raised to 0, and a
    // rate of 0 makes the call a one-off.
    invocations_.push_back(
        {owner, operation, time.time + std::max(0.0f, delay), std::max(0.0f, rate), time.frameCount});
}

// Entries are marked rather than erased because an operation may cancel calls while RunInvokes is
// walking the list by index. A null operation cancels all of the owner's calls.
void Engine::CancelInvokes(Component* owner, const std::string* operation) {
    for (Invocation& i : invocations_)
        if (i.owner == owner && (!operation || i.operation == *operation)) i.cancelled = true;
}

bool Engine::IsInvoking(const Component* owner, const std::string& operation) const {
    for (const Invocation& i : invocations_)
        if (i.owner == owner && !i.cancelled && i.operation == operation) return true;
    return false;
}

bool Engine::RunOperation(Component* component, const std::string& operation, const Json& argument) {
    // The lookup goes through the component's own DeclareFields: the set is built with the wanted
    // name, and CallFound reports whether that declaration offered a matching operation.
    FieldSet f(operation, component);
    component->DeclareFields(f);
    if (f.CallFound(argument)) return true;
    Log::Error("'" + component->typeName() + "' on '" + component->gameObject()->Path() + "' has no operation named '" +
               operation + "'");
    return false;
}

void Engine::RunInvokes() {
    // Calls scheduled this frame wait for a following frame, even with no delay.
    const std::size_t n = invocations_.size();
    for (std::size_t k = 0; k < n; ++k) {
        Invocation& due = invocations_[k];
        // The 1e-9 slack keeps rounding in the summed times from pushing a call one frame late.
        if (due.cancelled || due.frameScheduled >= time.frameCount || time.time + 1e-9 < due.due) continue;
        // The call may schedule others (the list may move): it runs on its own copy of the name, a
        // one-off call's taken over rather than copied.
        Component* owner = due.owner;
        std::string operation;
        if (due.rate > 0.0f) {
            // The next due time counts from the last one, not from now, so repeats don't drift:
            // due 1.0 at rate 0.5, run at 1.2, is next due at 1.5. After a long frame ending at
            // 3.0 it still runs once per frame until it has caught up.
            due.due += due.rate;
            operation = due.operation;
        } else {
            // Marked before the call, so inside the operation IsInvoking no longer counts this
            // entry and the operation can schedule itself afresh.
            due.cancelled = true;
            operation = std::move(due.operation);
        }
        if (IsAlive(owner)) RunOperation(owner, operation);
    }
    std::erase_if(invocations_, [](const Invocation& i) { return i.cancelled; });
}

// --- waiting routines -----------------------------------------------------------------------------

RoutineId Engine::StartRoutine(Component* owner, Routine routine) {
    // Id 0 means nothing was started; real ids count up from 1.
    if (!routine.valid()) return 0;
    const RoutineId id = nextRoutineId_++;
    // Release hands the coroutine handle to the slot, and the sweep in ResumeRoutines destroys it.
    routines_.push_back({id, owner, routine.Release(), time.frameCount});
    Resume(routines_.size() - 1);
    return id;
}

// Turns the wait just requested into an absolute end time on the matching clock. The frame stamp
// makes waits other than EndOfFrame last until a later frame, even at zero seconds.
void Engine::Arm(RoutineSlot& slot) {
    WaitState& w = slot.handle.promise().wait;
    switch (w.kind) {
        case WaitKind::ScaledSeconds: w.until = time.time + w.seconds; break;
        case WaitKind::RealSeconds: w.until = time.unscaledTime + w.seconds; break;
        default: break;
    }
    w.frame = time.frameCount;
}

void Engine::Resume(std::size_t index) {
    // The handle is copied out first, since the slot itself may move during the resume.
    Routine::Handle h = routines_[index].handle;
    h.resume();
    // The routine may have started others (the vector may have moved) or stopped itself.
    RoutineSlot& slot = routines_[index];
    if (h.done()) slot.stopped = true;
    else if (!slot.stopped) Arm(slot);
}

void Engine::ResumeRoutines(bool endOfFrame) {
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineSlot& slot = routines_[i];
        if (slot.stopped) continue;
        const WaitState& w = slot.handle.promise().wait;
        bool ready = false;
        if (endOfFrame) {
            // No frame check here, so a routine that began this wait during the frame resumes at
            // that same frame's end.
            ready = w.kind == WaitKind::EndOfFrame;
        } else if (w.kind != WaitKind::EndOfFrame && w.frame < time.frameCount) {
            switch (w.kind) {
                case WaitKind::ScaledSeconds: ready = time.time + 1e-9 >= w.until; break;
                case WaitKind::RealSeconds: ready = time.unscaledTime + 1e-9 >= w.until; break;
                // An empty predicate is never ready, so such a routine waits until it is stopped.
                case WaitKind::Until: ready = w.predicate && w.predicate(); break;
                default: ready = true; break;
            }
        }
        if (ready) Resume(i);
    }
    // Coroutine frames are destroyed after the loop, because a routine may stop itself or others
    // while its own frame is still running.
    for (std::size_t i = 0; i < routines_.size();) {
        if (routines_[i].stopped) {
            routines_[i].handle.destroy();
            routines_.erase(routines_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

void Engine::StopRoutine(RoutineId id) {
    for (RoutineSlot& s : routines_)
        if (s.id == id) s.stopped = true;
}

void Engine::StopRoutinesOf(const Component* owner) {
    for (RoutineSlot& s : routines_)
        if (s.owner == owner) s.stopped = true;
}

std::size_t Engine::runningRoutines() const {
    // Stopped slots stay in the list until the next sweep, so they are left out of the count.
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const RoutineSlot& s) { return !s.stopped; }));
}

}  // namespace engine
