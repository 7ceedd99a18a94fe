// Heap allocation counts of the whole test program, so tests can assert that steady frames,
// label updates, effects and taps allocate nothing. The counting global operator new lives in
// AllocationCounter.cpp, which tests/CMakeLists.txt builds into the programs that use it.
#pragma once

#include <cstdint>

namespace testsupport {

// Calls of any form of operator new so far, on every thread. Tests compare two readings.
uint64_t allocationCount();

// Bytes those calls asked for so far.
uint64_t allocatedBytes();

} // namespace testsupport
