// Noise: deterministic value noise that repeats every 32 pixels in both directions, so a
// ground texture made from it joins seamlessly with itself at every tile edge.
#pragma once

#include <cstdint>

namespace tiles {

constexpr int kTile = 32;

// A hash of integer coordinates to [0, 1).
double hash01(int x, int y, uint32_t seed);
// Smooth noise in [0, 1) on a lattice of `cell` pixels (a divisor of 32), wrapping at 32.
double valueNoise(double x, double y, int cell, uint32_t seed);
// Four octaves (cells 16, 8, 4, 2), in [0, 1).
double fbm(double x, double y, uint32_t seed);

}  // namespace tiles
