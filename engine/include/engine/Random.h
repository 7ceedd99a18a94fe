// Random: the one 48-bit linear congruential generator that every random draw of the
// game uses, with the POSIX srand48/lrand48 constants, so runs repeat on every platform.
// Always call these qualified (engine::lrand48) so the C library's own copy is never used.
#pragma once

namespace engine {

void srand48(long seed);
// 31-bit non-negative result: bits 47..17 of the state.
long lrand48();
// Uniform in [0, 1): the 48-bit state divided by 2^48.
double drand48();

} // namespace engine
