// Colour values and blend functions used by every drawable node.
#pragma once

#include <cstdint>

namespace engine {

// Plain value types for colour and blending, copied freely and owning nothing. Default colours are
// white, and opaque where they carry alpha. Nothing converts between the 8-bit and float forms or
// clamps a channel, so callers must supply values in the right scale.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
    static constexpr Color3B red() { return {255, 0, 0}; }
    static constexpr Color3B green() { return {0, 255, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
    // Alpha has no default here, so a Color3B never turns into a Color4B implicitly.
    constexpr Color4B(const Color3B& c, uint8_t pa) : r(c.r), g(c.g), b(c.b), a(pa) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4B& o) const { return !(*this == o); }
};

// Full intensity is 1, not 255. There is no operator==, unlike the 8-bit types.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
};

// Blend factors carry the OpenGL values, so data written for GL engines reads as is.
namespace blend {
constexpr int ZERO = 0;
constexpr int ONE = 1;
constexpr int SRC_COLOR = 0x0300;
constexpr int ONE_MINUS_SRC_COLOR = 0x0301;
constexpr int SRC_ALPHA = 0x0302;
constexpr int ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr int DST_ALPHA = 0x0304;
constexpr int ONE_MINUS_DST_ALPHA = 0x0305;
constexpr int DST_COLOR = 0x0306;
constexpr int ONE_MINUS_DST_COLOR = 0x0307;
} // namespace blend

// Result is source * src + destination * dst; by default, alpha 0.25 gives a quarter new colour
// and three quarters old. The factories below fill the members by position, so their order
// matters.
struct BlendFunc {
    int src = blend::SRC_ALPHA;
    int dst = blend::ONE_MINUS_SRC_ALPHA;
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    static constexpr BlendFunc alphaNonPremultiplied() { return {blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA}; }
    // For colours already multiplied by alpha: 200 at alpha 0.5 is stored as 100, and SRC_ALPHA
    // would halve it again to 50.
    static constexpr BlendFunc alphaPremultiplied() { return {blend::ONE, blend::ONE_MINUS_SRC_ALPHA}; }
    // Sums both colours, so drawing never darkens; 200 + 100 saturates at 255 in an 8-bit target.
    static constexpr BlendFunc additive() { return {blend::ONE, blend::ONE}; }
};

} // namespace engine
