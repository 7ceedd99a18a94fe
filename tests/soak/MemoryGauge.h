// How much memory the test program holds: resident pages and live heap bytes. Under
// AddressSanitizer the heap figure is the sanitizer's own count of bytes in use (its freed
// blocks wait in a quarantine that resident memory would count too).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_ASAN 1
#endif
#endif

#ifdef SOAK_UNDER_ASAN
// The sanitizer runtime's count of live heap bytes (its allocator header is not installed
// with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace soak {

inline uint64_t residentBytes()
{
    unsigned long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lu %lu", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<uint64_t>(resident) * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

inline uint64_t liveHeapBytes()
{
#ifdef SOAK_UNDER_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

inline bool underAddressSanitizer()
{
#ifdef SOAK_UNDER_ASAN
    return true;
#else
    return false;
#endif
}

} // namespace soak
