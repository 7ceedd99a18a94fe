#include "GroundEdges.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"

namespace tiles {

namespace {

using artkit::Rgba;

double bit(int corners, int b) { return (corners & b) ? 1.0 : 0.0; }

// Bilinear share of the set corners at pixel (x, y), 0..1, with its gradient per tile.
struct Share {
    double m, du, dv;
};
Share bilinear(int corners, int x, int y)
{
    double u = (x + 0.5) / kTile, v = (y + 0.5) / kTile;
    double nw = bit(corners, 1), ne = bit(corners, 2), sw = bit(corners, 4), se = bit(corners, 8);
    return {nw * (1 - u) * (1 - v) + ne * u * (1 - v) + sw * (1 - u) * v + se * u * v,
            (ne - nw) * (1 - v) + (se - sw) * v, (sw - nw) * (1 - u) + (se - ne) * u};
}

// Signed distance in pixels from the straight-line border between the grounds (positive on
// the B side), for the edges drawn with a ruler: kerbs and painted lips.
double ruledDistance(int corners, int x, int y)
{
    Share s = bilinear(corners, x, y);
    double gradient = std::max(0.2, std::hypot(s.du, s.dv));
    return (s.m - 0.5) * kTile / gradient;
}

// 0 at the near border pixel, 1 at the far one: a corner's weight never reaches the
// border pixels of the opposite side.
double ease(int p)
{
    double t = std::clamp((p + 0.5 - 1.0) / (kTile - 2), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// How much of a band [from, to] (pixels of distance) covers a pixel at distance d, softened
// over one pixel so curved kerbs stay smooth.
double band(double d, double from, double to)
{
    return std::clamp(d - from + 0.5, 0.0, 1.0) * std::clamp(to - d + 0.5, 0.0, 1.0);
}

// `inner` is the ground at the unset corners, `outer` the one at the set corners.
struct Grounds {
    const GroundStyle& inner;
    const GroundStyle& outer;
    Rgba innerAt(int x, int y) const { return groundPixel(inner, x, y); }
    Rgba outerAt(int x, int y) const { return groundPixel(outer, x, y); }
};

// grassOutside: the outer ground is the grass that overhangs the inner one.
Rgba softEdge(const Grounds& g, int corners, int x, int y, double roughness, bool grassOutside = false)
{
    double m = bilinear(corners, x, y).m + (fbm(x + 0.5, y + 0.5, 77) - 0.5) * 0.5;
    if (roughness > 0) m += (hash01(x, y, 78) - 0.5) * roughness;
    m -= 0.5;
    double cover = std::clamp(m / 0.05 + 0.5, 0.0, 1.0);
    Rgba a = g.innerAt(x, y), b = g.outerAt(x, y);
    if (roughness > 0 && !grassOutside) {
        // Grass over paving: lit blade tips along the rim, a shadow where the blades end.
        if (m < 0 && m > -0.05) a = artkit::lighten(a, 0.1);
        if (m > 0 && m < 0.07) b = artkit::darken(b, 0.3 * (1 - m / 0.07));
    } else if (roughness > 0) {
        if (m > 0 && m < 0.05) b = artkit::lighten(b, 0.1);
        if (m < 0 && m > -0.07) a = artkit::darken(a, 0.3 * (1 + m / 0.07));
    } else {
        // A dark rim just outside the outer ground and a light lip just inside give the border depth.
        if (m < 0 && m > -0.08) a = artkit::darken(a, 0.28 * (1 + m / 0.08));
        if (m > 0 && m < 0.05) b = artkit::lighten(b, 0.12);
    }
    return artkit::mix(a, b, cover);
}

Rgba kerb(const Grounds& g, int corners, int x, int y)
{
    double d = ruledDistance(corners, x, y);
    Rgba c = artkit::mix(g.innerAt(x, y), g.outerAt(x, y), std::clamp(d + 0.5, 0.0, 1.0));
    // The gutter: the kerb's shadow on the road.
    if (d > 0 && d < 3.5) c = artkit::darken(c, 0.35 * (1 - d / 3.5));
    Rgba stone = artkit::mix(g.inner.light, artkit::hex(0xd8d8d0), 0.5);
    // Faint joints every 16 pixels along the kerb (x + y, so the same rule serves every
    // direction and repeats with the tile).
    if ((x + y) % 16 == 0) stone = artkit::darken(stone, 0.12);
    c = artkit::mix(c, artkit::darken(g.inner.dark, 0.25), band(d, -5.5, -5));  // joint to the pavement
    c = artkit::mix(c, stone, band(d, -4.5, -1.8));                              // the kerb's top
    c = artkit::mix(c, artkit::darken(stone, 0.3), band(d, -1.3, -0.5));        // its face
    return c;
}

Rgba paintedLip(const Grounds& g, int corners, int x, int y)
{
    double d = ruledDistance(corners, x, y);
    Rgba c = artkit::mix(g.innerAt(x, y), g.outerAt(x, y), std::clamp(d + 0.5, 0.0, 1.0));
    bool yellow = ((x + y) / 4) % 2 == 0;  // diagonal stripes, 8 pixels a pair
    Rgba stripe = yellow ? artkit::hex(0xd8b030) : artkit::hex(0x26282c);
    c = artkit::mix(c, artkit::lighten(g.inner.light, 0.2), band(d, -1.5, -0.8));  // the plate's steel lip
    c = artkit::mix(c, artkit::darken(g.inner.dark, 0.4), band(d, -0.3, 0.3));
    c = artkit::mix(c, stripe, band(d, 1.0, 4.5));
    if (d > 5 && d < 7) c = artkit::darken(c, 0.2 * (7 - d) / 2);
    return c;
}

Rgba broken(const Grounds& g, int corners, int x, int y)
{
    // Tiles break off in 4-pixel chips, so the border is jagged rather than wavy.
    double chips = hash01((x / 4) % 8, (y / 4) % 8, 79) - 0.5;
    double m = bilinear(corners, x, y).m + chips * 0.3 + (fbm(x + 0.5, y + 0.5, 80) - 0.5) * 0.2 - 0.5;
    Rgba a = g.innerAt(x, y), b = g.outerAt(x, y);
    if (m < 0 && m > -0.06) a = artkit::darken(a, 0.45);       // the broken tile's dark edge
    if (m > 0 && m < 0.06) b = artkit::lighten(b, 0.15);       // fresh chips on the rubble
    return m > 0 ? b : a;
}

Rgba edgePixel(const Grounds& g, Edge edge, int corners, int x, int y)
{
    switch (edge) {
    case Edge::Soft: return softEdge(g, corners, x, y, 0);
    case Edge::GrassEdge: return softEdge(g, corners, x, y, 0.12);
    case Edge::GrassInside: return softEdge(g, corners, x, y, 0.12, true);
    case Edge::Kerb: return kerb(g, corners, x, y);
    case Edge::Painted: return paintedLip(g, corners, x, y);
    case Edge::Broken: return broken(g, corners, x, y);
    }
    return g.innerAt(x, y);
}

}  // namespace

Rgba transitionPixel(const Theme& theme, int corners, int x, int y)
{
    return edgePixel({theme.a, theme.b}, theme.edge, corners, x, y);
}

Rgba featurePixel(const Theme& theme, int corners, int x, int y)
{
    return edgePixel({theme.a, theme.c}, theme.cEdge, corners, x, y);
}

Rgba wornPatchPixel(const GroundStyle& plain, const GroundStyle& worn, double seam, int corners, int x, int y)
{
    double sx = ease(x), sy = ease(y);
    double share = bit(corners, 1) * (1 - sx) * (1 - sy) + bit(corners, 2) * sx * (1 - sy) +
                   bit(corners, 4) * (1 - sx) * sy + bit(corners, 8) * sx * sy;
    // The wobble stays under 0.2 either way, so a corner without wear shows none of it.
    double t = share + (fbm(x + 0.5, y + 0.5, 203) - 0.5) * 0.4;
    double cover = std::clamp((t - 0.44) / 0.12, 0.0, 1.0);
    Rgba c = cover <= 0 ? groundPixel(plain, x, y)
                        : cover >= 1 ? groundPixel(worn, x, y)
                                     : artkit::mix(groundPixel(plain, x, y), groundPixel(worn, x, y), cover);
    if (seam > 0 && std::abs(t - 0.5) < 0.025) c = artkit::darken(c, seam);
    return c;
}

}  // namespace tiles
