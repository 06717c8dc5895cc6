#pragma once
// Counts the heap allocations of the benchmark binary that links allocation_counter.cpp, which replaces
// the global operator new for that binary only.

namespace bench {

// Every operator new since the process started.
long long HeapAllocations();

}  // namespace bench
