#include "platform/physics/bullet_node_pool.hpp"

#include <sys/mman.h>

#include <cstdlib>
#include <mutex>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <LinearMath/btAlignedAllocator.h>

namespace engine {
namespace {

// Bullet's aligned allocation asks its raw allocator for the object, the pointer it keeps in front of
// it and room to align to 16 bytes; a node's request is that size exactly.
constexpr std::size_t kNodeRequest = sizeof(btDbvtNode) + sizeof(void*) + 15;
constexpr std::size_t kSlot = (kNodeRequest + 15) / 16 * 16;
// Address space only: pages are given memory when first touched. Some 700,000 nodes; past that, nodes
// come from the heap (the race still runs, only its order may then follow the heap again).
constexpr std::size_t kReserved = std::size_t{64} << 20;

struct Pool {
    std::mutex mutex;
    char* base = nullptr;
    std::size_t used = 0;       // bytes of the range handed out at least once
    void* freeSlots = nullptr;  // freed slots, each holding the next one's address
    std::size_t live = 0;
};
constinit Pool gPool;
thread_local bool tHeapOnly = false;

void* Allocate(std::size_t size) {
    if (size == kNodeRequest && gPool.base && !tHeapOnly) {
        std::lock_guard lock(gPool.mutex);
        void* slot = nullptr;
        if (gPool.freeSlots) {
            slot = gPool.freeSlots;
            gPool.freeSlots = *static_cast<void**>(slot);
        } else if (gPool.used + kSlot <= kReserved) {
            slot = gPool.base + gPool.used;
            gPool.used += kSlot;
        }
        if (slot) {
            ++gPool.live;
            return slot;
        }
    }
    return std::malloc(size);
}

void Free(void* memory) {
    if (!BulletNodePool::Owns(memory)) {
        std::free(memory);
        return;
    }
    std::lock_guard lock(gPool.mutex);
    *static_cast<void**>(memory) = gPool.freeSlots;
    gPool.freeSlots = memory;
    if (--gPool.live == 0) {
        gPool.freeSlots = nullptr;
        gPool.used = 0;
    }
}

}  // namespace

void BulletNodePool::Install() {
    static const bool installed = [] {
        void* range =
            mmap(nullptr, kReserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (range != MAP_FAILED) gPool.base = static_cast<char*>(range);
        btAlignedAllocSetCustom(&Allocate, &Free);
        return true;
    }();
    (void)installed;
}

BulletNodePool::HeapOnly::HeapOnly() : before_(tHeapOnly) { tHeapOnly = true; }
BulletNodePool::HeapOnly::~HeapOnly() { tHeapOnly = before_; }

bool BulletNodePool::Owns(const void* memory) {
    const char* p = static_cast<const char*>(memory);
    return gPool.base && p >= gPool.base && p < gPool.base + kReserved;
}

std::size_t BulletNodePool::liveSlots() {
    std::lock_guard lock(gPool.mutex);
    return gPool.live;
}

}  // namespace engine
