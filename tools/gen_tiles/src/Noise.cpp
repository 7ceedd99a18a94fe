/*
 * Hashes integer lattice points to repeatable pseudo-random numbers, blends the four round a pixel
 * into smooth noise, and adds four such layers of falling weight. Lattice indices are wrapped
 * before they are hashed, which is what makes the pattern repeat. No state is kept between calls.
 */
#include "Noise.h"

#include <cmath>

namespace tiles {

double hash01(int x, int y, uint32_t seed)
{
    uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / 16777216.0;
}

double valueNoise(double x, double y, int cell, uint32_t seed)
{
    int n = kTile / cell;
    double fx = x / cell, fy = y / cell;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    double tx = fx - x0, ty = fy - y0;
    // The second modulo brings negative indices into 0..n-1: with cell 16, n is 2 and -1 becomes
    // 1.
    auto wrap = [n](int v) { return ((v % n) + n) % n; };
    auto at = [&](int ix, int iy) { return hash01(wrap(ix), wrap(iy), seed + static_cast<uint32_t>(cell)); };
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    double sx = smooth(tx), sy = smooth(ty);
    double a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    double b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

double fbm(double x, double y, uint32_t seed)
{
    // The weights add up to 1, so the sum keeps the range of a single layer.
    return 0.45 * valueNoise(x, y, 16, seed) + 0.28 * valueNoise(x, y, 8, seed) +
           0.17 * valueNoise(x, y, 4, seed) + 0.10 * valueNoise(x, y, 2, seed);
}


}  // namespace tiles
