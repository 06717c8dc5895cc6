#pragma once
// Counts the heap allocations of the benchmark binary that links allocation_counter.cpp, which replaces
// the global operator new for that binary only.
//
// With TRICIRCUIT_ALLOCATION_SITES=N in the environment, the allocations made while sites are recorded
// (between StartRecordingSites and PrintAllocationSites) also keep their call stacks, and the N stacks
// that allocated most are printed with their source lines (through addr2line).

namespace bench {

// Every operator new since the process started.
long long HeapAllocations();

// One recorded call stack and the allocations made from it.
struct Site {
    static constexpr int kFrames = 14;
    void* frames[kFrames];
    int depth;
    long long count;
    long long marked;  // count at the last MarkSites
};

// Starts keeping the call stack of every allocation, when the environment asks for it.
void StartRecordingSites();
// Marks the recording's end so far: once marked, the table reports only what was recorded up to the last
// mark (a span whose last frame is known only after it has run ends at the mark before that frame).
void MarkSites();
// Stops keeping call stacks and prints the ones that allocated most, headed by `title`.
void PrintAllocationSites(const char* title);

// For the printer: whether stacks are being kept, and the table (which stops the recording).
bool RecordingSites();
Site* RecordedSites(int& count, long long& unrecorded);

}  // namespace bench
