// HeroDirections: the sixteen hero facings with their clip-name suffixes and angles.
#pragma once

namespace gen {

struct HeroDirection {
    const char* bodySuffix;  // "zshang1"
    const char* gunSuffix;   // "zs1"
    double degrees;          // counter-clockwise from screen right
};

constexpr HeroDirection kHeroDirections[16] = {
    {"up", "up", 90},           {"down", "down", 270},      {"left", "left", 180},
    {"right", "right", 0},      {"zshang1", "zs1", 112.5},  {"zshang2", "zs2", 135},
    {"zshang3", "zs3", 157.5},  {"zxia3", "zx3", 247.5},    {"zxia2", "zx2", 225},
    {"zxia1", "zx1", 202.5},    {"yshang3", "ys3", 67.5},   {"yshang2", "ys2", 45},
    {"yshang1", "ys1", 22.5},   {"yxia1", "yx1", 292.5},    {"yxia2", "yx2", 315},
    {"yxia3", "yx3", 337.5},
};

}  // namespace gen
