#include "platform/core/routine_frame_pool.hpp"

#include <array>
#include <new>

namespace engine {
namespace {

constexpr std::size_t kStep = 64;     // bytes between size classes
constexpr std::size_t kClasses = 32;  // frames up to 2 KB; bigger ones go to the heap
constexpr std::size_t kSlotsPerBlock = 32;

struct FreeSlot {
    FreeSlot* next;
};

struct Pool {
    std::array<FreeSlot*, kClasses> free{};
    std::size_t live = 0;
};

Pool& ThePool() {
    // Never destroyed: frames of routines still held at exit are given back after static destruction.
    static Pool* pool = new Pool;
    return *pool;
}

std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (size == 0 || c >= kClasses) return ::operator new(size);
    Pool& pool = ThePool();
    if (!pool.free[c]) {
        // The blocks stay for the process: a race that once ran this many routines of a size will again.
        const std::size_t slot = (c + 1) * kStep;
        auto* block = static_cast<char*>(::operator new(slot* kSlotsPerBlock));
        for (std::size_t i = kSlotsPerBlock; i-- > 0;) pool.free[c] = new (block + i * slot) FreeSlot{pool.free[c]};
    }
    FreeSlot* s = pool.free[c];
    pool.free[c] = s->next;
    ++pool.live;
    return s;
}

void RoutineFramePool::Free(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (size == 0 || c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    Pool& pool = ThePool();
    pool.free[c] = new (frame) FreeSlot{pool.free[c]};
    --pool.live;
}

std::size_t RoutineFramePool::liveFrames() { return ThePool().live; }

}  // namespace engine
