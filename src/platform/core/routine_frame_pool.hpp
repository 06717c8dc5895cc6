#pragma once
// The memory of waiting routines' frames. A routine started for every pickup, hit or power-up would
// otherwise take its frame from the heap each time: frames come from free lists by size (in steps of 64
// bytes), filled a block of slots at a time, and freed frames wait there for the next routine of their
// size. Routines run on the main thread only.
#include <cstddef>

namespace engine {

class RoutineFramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
    // Slots handed out and not given back, over all sizes.
    static std::size_t liveFrames();
};

}  // namespace engine
