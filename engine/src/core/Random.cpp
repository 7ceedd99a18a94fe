/*
 * Keeps one 48-bit linear congruential state that srand48 replaces and both draw functions
 * advance, so lrand48 and drand48 consume a single shared sequence.
 */
#include "engine/Random.h"

#include <cstdint>

namespace engine {

namespace {

constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (1ULL << 48) - 1;

uint64_t state = 0x1234ABCD330EULL;  // the C library's state before any seed

uint64_t next()
{
    state = (kMultiplier * state + kIncrement) & kMask;
    return state;
}

} // namespace

void srand48(long seed)
{
    state = ((static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330E) & kMask;
}

long lrand48()
{
    // Dropping 17 of the 48 bits leaves 31, so results run from 0 to 2147483647.
    return static_cast<long>(next() >> 17);
}

double drand48()
{
    return static_cast<double>(next()) / static_cast<double>(1ULL << 48);
}

} // namespace engine
