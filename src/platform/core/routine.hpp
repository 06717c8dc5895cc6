#pragma once
// Waiting routines: C++20 coroutines that a component starts and the engine resumes after scaled seconds,
// real seconds, one frame or at the end of the frame.
//
//   Routine Countdown() { for (int i = 3; i > 0; --i) { Show(i); co_await WaitForSeconds(1); } }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/core/routine_frame_pool.hpp"

namespace engine {

using RoutineId = std::uint64_t;

enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame, Until };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;  // how long, filled by the awaitable
    double until = 0.0;    // when, filled by the scheduler
    std::uint64_t frame = 0;
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFramePool::Free(frame, size); }
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

namespace detail {
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(state); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes once this many seconds of game time (scaled by the time scale) have passed.
inline detail::WaitAwaiter WaitForSeconds(double seconds) { return {{WaitKind::ScaledSeconds, seconds, 0.0, 0, {}}}; }
// Resumes once this many real seconds have passed; 0 resumes on the next frame.
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    return {{WaitKind::RealSeconds, seconds, 0.0, 0, {}}};
}
inline detail::WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0.0, 0.0, 0, {}}}; }
inline detail::WaitAwaiter WaitForEndOfFrame() { return {{WaitKind::EndOfFrame, 0.0, 0.0, 0, {}}}; }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {{WaitKind::Until, 0.0, 0.0, 0, std::move(predicate)}};
}

}  // namespace engine
