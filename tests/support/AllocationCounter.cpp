// Replaces the global operator new of a test program to count its allocations. In its own
// file so the replaced operators are never inlined into the code they count.
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> bytes{0};

void* countedAlloc(std::size_t size) noexcept
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    bytes.fetch_add(size, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

void* countedAllocOrThrow(std::size_t size)
{
    if (void* p = countedAlloc(size)) return p;
    throw std::bad_alloc();
}

} // namespace

namespace testsupport {

uint64_t allocationCount()
{
    return allocations.load(std::memory_order_relaxed);
}

uint64_t allocatedBytes()
{
    return bytes.load(std::memory_order_relaxed);
}

} // namespace testsupport

// Every plain form is replaced, so allocation and release always pair up (sanitizers).
void* operator new(std::size_t size) { return countedAllocOrThrow(size); }
void* operator new[](std::size_t size) { return countedAllocOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return countedAlloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return countedAlloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
