/*
 * Replaces the global operator new and delete with versions built on malloc and free that count
 * allocations and, while recording is on, tally them by call stack in a fixed table. The array and
 * nothrow forms forward to the two forms that count, so one request is counted once.
 * StartRecordingSites empties the table, MarkSites snapshots its counts, and RecordedSites ends
 * the recording and hands the table out, cut back to the last mark if there was one.
 */
#include "allocation_counter.hpp"

#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
// Atomic because allocations can come from several threads; relaxed order is enough, as no other
// data is published through the count.
std::atomic<long long> gAllocations{0};

// The recorded call stacks: a fixed table (recording must not allocate), keyed by the frames' addresses.
using bench::Site;
constexpr int kFrames = Site::kFrames;
constexpr int kSites = 2048;
Site gSites[kSites];
int gSiteCount = 0;
long long gUnrecorded = 0;
long long gUnrecordedMarked = 0;
bool gRecording = false;
bool gMarked = false;
// Set while this thread is inside Record, so that an allocation made through operator new during
// recording returns at once instead of recursing.
thread_local bool tInside = false;

// Must stay a stack frame of its own, because the code below drops a fixed two frames from the top
// of the stack.
[[gnu::noinline]] void Record() {
    if (tInside) return;
    tInside = true;
    void* frames[kFrames + 2];
    // Two extra slots make up for the dropped frames: a backtrace of 10 gives a depth of 8, a full
    // one of 16 gives 14. The max keeps the depth from going negative when fewer than two frames
    // come back.
    const int depth = std::max(0, backtrace(frames, kFrames + 2) - 2);  // without Record and operator new
    int i = 0;
    // Stacks match when depth and addresses are equal. Only the innermost 14 frames are kept, so
    // stacks that differ further out share an entry.
    for (; i < gSiteCount; ++i)
        if (gSites[i].depth == depth && std::memcmp(gSites[i].frames, frames + 2, sizeof(void*) * depth) == 0) break;
    if (i < gSiteCount) {
        ++gSites[i].count;
    } else if (gSiteCount < kSites) {
        std::memcpy(gSites[gSiteCount].frames, frames + 2, sizeof(void*) * depth);
        gSites[gSiteCount].depth = depth;
        // Clears what an earlier recording may have left in the slot. The value stays zero until
        // the next MarkSites, which is how RecordedSites recognises a stack first met after the
        // last mark.
        gSites[gSiteCount].marked = 0;
        gSites[gSiteCount++].count = 1;
    } else {
        // With the table full, stacks already in it are still tallied; allocations from new ones
        // are only counted here.
        ++gUnrecorded;
    }
    tInside = false;
}

}  // namespace

namespace bench {
long long HeapAllocations() { return gAllocations.load(std::memory_order_relaxed); }

void StartRecordingSites() {
    // Resetting the count is enough to empty the table, since entries are fully rewritten when
    // they are added.
    gSiteCount = 0;
    gUnrecorded = 0;
    gMarked = false;
    gRecording = std::getenv("TRICIRCUIT_ALLOCATION_SITES") != nullptr;
}

bool RecordingSites() { return gRecording; }

void MarkSites() {
    if (!gRecording) return;
    gMarked = true;
    // Each mark overwrites the one before: a site at 5 now and at 8 when recording stops is
    // reported as 5.
    for (int i = 0; i < gSiteCount; ++i) gSites[i].marked = gSites[i].count;
    gUnrecordedMarked = gUnrecorded;
}

Site* RecordedSites(int& count, long long& unrecorded) {
    // Recording stops first, so that allocations the caller makes while reading the table do not
    // change it.
    gRecording = false;
    if (gMarked) {
        // Only what the last mark saw: the stacks first met after it are left out.
        int kept = 0;
        for (int i = 0; i < gSiteCount; ++i)
            if (gSites[i].marked > 0) {
                // Compacts in place; kept never passes i, so no unread entry is overwritten. Marks
                // of 5, 0 and 3 leave two entries, counting 5 and 3.
                gSites[kept] = gSites[i];
                gSites[kept++].count = gSites[i].marked;
            }
        gSiteCount = kept;
        gUnrecorded = gUnrecordedMarked;
        // A second call then returns the same table without filtering it again.
        gMarked = false;
    }
    count = gSiteCount;
    unrecorded = gUnrecorded;
    return gSites;
}
}  // namespace bench

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (gRecording) Record();
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void* operator new(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (gRecording) Record();
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc is given a multiple of the alignment: 40 bytes at alignment 32 become 71 / 32
    // * 32 = 64, and an empty request becomes 32.
    if (void* p = std::aligned_alloc(a, (std::max<std::size_t>(size, 1) + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
// Memory from aligned_alloc is released with plain free, so the aligned forms need neither size
// nor alignment.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
// The forms that return null instead of throwing (std::stable_sort's buffer, for one) count as well.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The exception has to be caught here, since leaving a noexcept function would end the
    // process.
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return operator new(size, align);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return operator new(size, align, std::nothrow);
}
// The language calls these forms when a constructor throws after a nothrow new.
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
