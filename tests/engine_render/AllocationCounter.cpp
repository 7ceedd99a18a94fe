// Counts heap allocations of the whole test program, so tests can assert that steady
// frames allocate nothing.
#include "RenderTestSupport.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Replaces the global new and delete with malloc and free, adding one to a shared counter for each
// allocation; a test reads the counter before and after some work and compares. It also lends
// tests one off-screen renderer.
std::atomic<uint64_t> allocations{0};
}

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like running out of memory, so zero becomes one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    // Forwards without counting, or arrays would count twice.
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace render_test {

uint64_t allocationCount()
{
    return allocations.load(std::memory_order_relaxed);
}

engine::SdlRenderer& offscreen()
{
    static std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(160, 96);
    if (!renderer) {
        ADD_FAILURE() << "no off-screen renderer";
        // A reference must be returned, so there is no way to go on.
        std::abort();
    }
    return *renderer;
}

} // namespace render_test
