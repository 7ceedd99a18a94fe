/*
 * Computes the colour of one ground pixel from a style's three tones plus noise, and draws small
 * cairo details over a finished tile. groundPixel samples a smooth noise value and a per-pixel
 * grain value, then hands both to the recipe for the style's kind, which turns them into a colour
 * through shade. paintGroundDetails is the second layer: it picks a detail by kind and variant and
 * must run after the ground pixels are in place, since it covers only parts of them. No state is
 * kept between calls; the variety comes from hashes of coordinates and seeds, so equal arguments
 * give equal results.
 */
#include "GroundMaterials.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "artkit/Shapes.h"

namespace tiles {

namespace {

using artkit::Rgba;

// Maps t to the style's tones in two straight ramps: 0 is dark, 0.5 base, 1 light. For example
// 0.25 is halfway from dark to base. The clamp lets recipes add up several offsets without
// checking their range.
Rgba shade(const GroundStyle& s, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return t < 0.5 ? artkit::mix(s.dark, s.base, t * 2) : artkit::mix(s.base, s.light, (t - 0.5) * 2);
}

// The shared texture value: the same in every tile of a surface, so the edges always meet.
double surface(int x, int y, uint32_t seed) { return fbm(x + 0.5, y + 0.5, seed); }

// Grout lines of square slabs `size` pixels wide (size divides 32), bevelled edges.
Rgba slabs(const GroundStyle& s, int x, int y, int size, double v, uint32_t seed)
{
    // Grout is drawn only on a slab's left column and top row. The right and bottom lines come
    // from the next slab or the next tile; drawing them here too would make every joint two pixels
    // wide.
    int lx = x % size, ly = y % size;
    if (lx == 0 || ly == 0) return artkit::darken(s.dark, 0.15);
    // One hash per slab, so the whole slab shifts in tone together. The remainder wraps slab
    // numbers at the tile's edge; with size 32 there is a single slab, number 0, and the tint is
    // constant.
    double slabTint = hash01((x / size) % (kTile / size), (y / size) % (kTile / size), seed) - 0.5;
    // Noise moves t by up to 0.35 and the tint by up to 0.175 either way, so the extremes fall
    // just outside 0..1 and rely on the clamp in shade. With v = 0.8 and slabTint = 0.2, t is 0.5
    // + 0.21 + 0.07 = 0.78.
    Rgba c = shade(s, 0.5 + (v - 0.5) * 0.7 + slabTint * 0.35);
    // Light on the top and left, shade on the bottom and right: the slab looks raised and lit from
    // the upper left.
    if (lx == 1 || ly == 1) c = artkit::lighten(c, 0.12);
    if (lx == size - 1 || ly == size - 1) c = artkit::darken(c, 0.12);
    return c;
}

// Grain without smoothing between neighbours. Recipes compare it with limits near 0 and 1, so a
// limit such as h > 0.92 picks scattered single pixels, roughly 8 in 100.
double speckle(int x, int y, uint32_t seed) { return hash01(x, y, seed); }

// Periodic cells of about `cell` pixels (a divisor of 32): how much nearer the nearest
// cell centre is than the second nearest. A crack runs where this is small.
double cellGap(int x, int y, int cell, uint32_t seed)
{
    // Cells per tile side. The loops below run one cell beyond it on each side, because the
    // nearest centre to an edge pixel may lie in the neighbouring tile.
    const int n = kTile / cell;
    double best = 1e9, second = 1e9;
    for (int cy = -1; cy <= n; ++cy) {
        for (int cx = -1; cx <= n; ++cx) {
            // Wraps the cell number so an outside cell hashes like the one it repeats: with n = 4,
            // -1 becomes 3 and 4 becomes 0. The extra + n is needed because % keeps the sign of a
            // negative number. Without the wrap, cracks would break at tile borders.
            int wx = ((cx % n) + n) % n, wy = ((cy % n) + n) % n;
            // The centre is kept between 1/8 and 7/8 of its cell, so centres in adjacent cells
            // can't coincide. The position uses the unwrapped cx, the hash the wrapped one.
            double px = cx * cell + cell / 8.0 + cell * 0.75 * hash01(wx, wy, seed);
            double py = cy * cell + cell / 8.0 + cell * 0.75 * hash01(wx, wy, seed + 1);
            double d = std::hypot(x + 0.5 - px, y + 0.5 - py);
            // The old best must move to second before it is overwritten.
            if (d < best) { second = best; best = d; }
            else if (d < second) second = d;
        }
    }
    // Zero on the line midway between two centres and growing away from it. One pixel off that
    // line changes the gap by at most 2, so a limit of 1.1 gives cracks at least about a pixel
    // wide.
    return second - best;
}

}  // namespace

// Expects x and y inside the tile, 0 to kTile - 1: the plate seams and rivets below test absolute
// positions and don't repeat beyond it.
Rgba groundPixel(const GroundStyle& s, int x, int y)
{
    double v = surface(x, y, s.seed);
    double h = speckle(x, y, 74 + s.seed);
    switch (s.kind) {
    case Ground::Grass: {
        Rgba c = shade(s, v);
        if (h > 0.92) c = artkit::darken(c, 0.18);       // blade shadows
        else if (h < 0.06) c = artkit::lighten(c, 0.16);  // lit blade tips
        return c;
    }
    // The slabs of a worn look take other tints, so a patch also breaks the slabs' repeat.
    case Ground::Paving: return slabs(s, x, y, 16, v, s.seed - 12);
    case Ground::Sidewalk: return slabs(s, x, y, 16, v, s.seed - 8);
    case Ground::Concrete: {
        // A slab as large as the tile, so the only joints are the tile's own top row and left
        // column.
        Rgba c = slabs(s, x, y, 32, v, s.seed - 14);
        if (h > 0.95) c = artkit::darken(c, 0.1);
        return c;
    }
    case Ground::LabTile: {
        // Clinic vinyl: a checker of two tints in 16-pixel squares, thin dark seams and a
        // worn sheen, so the lab never reads as the street's grey pavement.
        bool dark = ((x / 16) + (y / 16)) % 2 != 0;
        // The noise adds at most 0.15 either way, so dark squares stay within 0.15..0.45 and light
        // ones within 0.53..0.83. The ranges don't overlap, which keeps the checker readable.
        Rgba c = shade(s, (dark ? 0.3 : 0.68) + (v - 0.5) * 0.3);
        int lx = x % 16, ly = y % 16;
        if (lx == 0 || ly == 0) c = artkit::darken(s.dark, 0.3);
        else if (lx == 1 || ly == 1) c = artkit::lighten(c, 0.08);
        if (h > 0.97) c = artkit::darken(c, 0.12);
        return c;
    }
    case Ground::Asphalt: {
        Rgba c = shade(s, 0.5 + (v - 0.5) * 0.8);
        if (h > 0.9) c = artkit::lighten(c, 0.14);
        else if (h < 0.08) c = artkit::darken(c, 0.2);
        return c;
    }
    case Ground::MetalPlate: {
        int lx = x % 8, ly = y % 8;
        // Four cells fit across the tile, an even number, so the alternation carries on unbroken
        // into the next tile.
        bool odd = ((x / 8) + (y / 8)) % 2 != 0;
        Rgba c = shade(s, 0.45 + (v - 0.5) * 0.5);
        // Raised treads, alternately turned, on the plate.
        bool tread = odd ? (lx == ly && lx > 1 && lx < 6) : (lx == 7 - ly && lx > 1 && lx < 6);
        // The tread's diagonal moved one pixel to the right on the same rows. In an odd cell at ly
        // = 3 the tread is at lx = 3 and its shadow at lx = 4.
        bool treadShadow = odd ? (lx == ly + 1 && lx > 2 && lx < 7) : (lx == 8 - ly && lx > 2 && lx < 7);
        if (tread) c = artkit::lighten(c, 0.28);
        else if (treadShadow) c = artkit::darken(c, 0.25);
        if (x == 0 || y == 0) c = artkit::darken(s.dark, 0.2);  // plate seams
        if ((x == 2 || x == 29) && (y == 2 || y == 29)) c = artkit::lighten(s.light, 0.2);  // rivets
        return c;
    }
    case Ground::Dirt: {
        Rgba c = shade(s, v);
        if (h > 0.965) c = artkit::lighten(c, 0.22);
        else if (h < 0.04) c = artkit::darken(c, 0.22);
        return c;
    }
    case Ground::FlowerBed: {
        // Dug soil with a flower in most 8-pixel cells: leaves round it, petals, a yellow eye.
        Rgba c = shade(s, v);
        if (h > 0.95) c = artkit::lighten(c, 0.2);
        int cx = x / 8, cy = y / 8;
        // About a quarter of the cells stay bare soil. These hashes use fixed seeds rather than
        // s.seed, so every flower bed style has its flowers in the same places.
        if (hash01(cx, cy, 201) < 0.25) return c;
        // The eye sits at 3 or 4 within the cell and the leaves reach 3 pixels, so a flower spans
        // 0..6 or 1..7. It can't cross into another cell, which is why testing the pixel's own
        // cell is enough.
        int fx = cx * 8 + 3 + (hash01(cx, cy, 202) < 0.5), fy = cy * 8 + 3 + (hash01(cx, cy, 203) < 0.5);
        int dx = std::abs(x - fx), dy = std::abs(y - fy);
        static const Rgba petals[3] = {artkit::hex(0xf4f0ec), artkit::hex(0xe84a6a), artkit::hex(0xf0c030)};
        // Relies on hash01 staying below 1: the index must be 0, 1 or 2.
        Rgba petal = petals[static_cast<int>(3 * hash01(cx, cy, 204))];
        if (dx + dy == 0) return artkit::hex(0xf8d040);
        // The tests go from the centre outwards, so order matters. This one takes the 3 by 3 block
        // round the eye, with its corners darker; the next takes what is left within 3 steps as
        // leaves.
        if (dx + dy <= 2 && dx < 2 && dy < 2) return dx + dy == 2 ? artkit::darken(petal, 0.15) : petal;
        if (dx + dy <= 3) return dx == 0 || dy == 0 ? artkit::hex(0x4f8a34) : artkit::hex(0x3a6a28);
        return c;
    }
    case Ground::Rubble: {
        double chunks = valueNoise(x + 0.5, y + 0.5, 4, 16 + s.seed);
        // The broad shading stays soft: strong blotches would show the tile's repeat.
        Rgba c = shade(s, 0.5 + (v - 0.5) * 0.5 + (chunks - 0.5) * 0.25);
        if (h > 0.95) c = artkit::darken(c, 0.3);
        return c;
    }
    case Ground::Sand: {
        // Across 32 pixels the phase gains one full turn in x and two in y, so the ripples meet at
        // the tile's edges. The noise term bends them by up to 3 radians.
        double ripple = 0.5 + 0.5 * std::sin(2 * M_PI * (x + 2 * y) / 32.0 + v * 3.0);
        // The weights add up to 1, so t stays within 0..1.
        Rgba c = shade(s, v * 0.75 + ripple * 0.25);
        if (h > 0.97) c = artkit::darken(c, 0.18);
        return c;
    }
    case Ground::CrackedEarth: {
        double gap = cellGap(x, y, 8, 44 + s.seed);
        Rgba c = shade(s, v);
        // The crack's core replaces the colour outright, while the ring up to 2.0 only darkens it,
        // giving the crack a soft shoulder.
        if (gap < 1.1) c = artkit::darken(s.dark, 0.25);
        else if (gap < 2.0) c = artkit::darken(c, 0.12);
        return c;
    }
    case Ground::CrackedAsphalt: {
        // Old, faded tarmac: coarser grit and hairline cracks that come and go, so the
        // cells never show as a pattern.
        double gap = cellGap(x, y, 16, 71);
        // A second, slower noise that switches the cracks on only where it passes 0.62, leaving
        // broken runs instead of closed cells.
        double runs = valueNoise(x + 0.5, y + 0.5, 8, 72);
        Rgba c = shade(s, 0.5 + (v - 0.5) * 0.9);
        if (h > 0.86) c = artkit::lighten(c, 0.16);
        else if (h < 0.1) c = artkit::darken(c, 0.18);
        if (gap < 0.6 && runs > 0.62) c = artkit::darken(c, 0.3);
        return c;
    }
    }
    // Reached only by a kind that has no case above: it gets its flat base colour.
    return s.base;
}

namespace {

// Draws a line of four segments, each 3 to 6 pixels to the right and from 1.5 up to 3.5 down, so
// it tends to run down and right. The clamps keep its points one pixel inside the clip set by
// paintGroundDetails.
void crack(cairo_t* cr, double ox, double oy, int seed, const Rgba& color)
{
    double x = ox + 7 + 6 * hash01(seed, 1, 5), y = oy + 6 + 8 * hash01(seed, 2, 5);
    cairo_move_to(cr, x, y);
    for (int i = 0; i < 4; ++i) {
        x = std::clamp(x + 3 + 3 * hash01(seed, i, 6), ox + 4, ox + 28);
        y = std::clamp(y + 5 * (hash01(seed, i, 7) - 0.3), oy + 4, oy + 28);
        cairo_line_to(cr, x, y);
    }
    artkit::setColor(cr, color);
    cairo_set_line_width(cr, 1.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Fades from the given colour at the centre to the same colour at zero alpha. The centre strays at
// most 2.5 pixels from the tile's middle, so with the sizes used here, up to 9, the stain ends
// before the clip.
void stain(cairo_t* cr, double ox, double oy, int seed, const Rgba& color, double size)
{
    double cx = ox + 16 + 5 * (hash01(seed, 3, 8) - 0.5), cy = oy + 16 + 5 * (hash01(seed, 4, 8) - 0.5);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, size);
    cairo_pattern_add_color_stop_rgba(g, 0, color.r, color.g, color.b, color.a);
    cairo_pattern_add_color_stop_rgba(g, 1, color.r, color.g, color.b, 0);
    cairo_set_source(cr, g);
    artkit::ellipsePath(cr, cx, cy, size, size * 0.75);
    cairo_fill(cr);
    // Drops only this function's reference; the context holds its own while the pattern is its
    // source.
    cairo_pattern_destroy(g);
}

// Each pebble is painted back to front: offset shadow, body, then a highlight at the upper left. A
// larger count keeps the earlier pebbles where they were and adds more.
void pebbles(cairo_t* cr, double ox, double oy, int seed, const Rgba& color, int count)
{
    for (int i = 0; i < count; ++i) {
        double x = ox + 5 + 22 * hash01(seed, i, 9), y = oy + 5 + 22 * hash01(seed, i, 10);
        double r = 0.9 + 1.1 * hash01(seed, i, 11);
        artkit::ellipsePath(cr, x + 0.5, y + 0.6, r, r * 0.8);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
        cairo_fill(cr);
        artkit::ellipsePath(cr, x, y, r, r * 0.8);
        artkit::setColor(cr, color);
        cairo_fill(cr);
        artkit::ellipsePath(cr, x - r * 0.3, y - r * 0.3, r * 0.35, r * 0.3);
        artkit::setColor(cr, artkit::lighten(color, 0.4));
        cairo_fill(cr);
    }
}

void flowers(cairo_t* cr, double ox, double oy, int seed)
{
    const Rgba colors[3] = {artkit::hex(0xfff4f0), artkit::hex(0xffd84a), artkit::hex(0xe86aa8)};
    for (int i = 0; i < 4; ++i) {
        double x = ox + 6 + 20 * hash01(seed, i, 12), y = oy + 6 + 20 * hash01(seed, i, 13);
        // Steps through the three colours from a start set by the seed, so the fourth flower
        // repeats the first one's colour. The seed must not be negative, or the index would be
        // too.
        artkit::setColor(cr, colors[(seed + i) % 3]);
        for (int p = 0; p < 4; ++p) {
            artkit::circlePath(cr, x + 1.1 * std::cos(p * M_PI / 2), y + 1.1 * std::sin(p * M_PI / 2), 0.9);
            cairo_fill(cr);
        }
        artkit::circlePath(cr, x, y, 0.7);
        artkit::setColor(cr, artkit::hex(0xf0a020));
        cairo_fill(cr);
    }
}

void tufts(cairo_t* cr, double ox, double oy, int seed, const Rgba& color)
{
    artkit::setColor(cr, color);
    cairo_set_line_width(cr, 1.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        double x = ox + 7 + 18 * hash01(seed, i, 14), y = oy + 9 + 16 * hash01(seed, i, 15);
        for (int b = -2; b <= 2; ++b) {
            cairo_move_to(cr, x, y);
            // Five blades fan out from one root, the middle one tallest: 3.5 pixels at b = 0, but
            // 2.3 at b = -2 and 2.
            cairo_line_to(cr, x + b * 1.2, y - 3.5 + std::abs(b) * 0.6);
        }
        cairo_stroke(cr);
    }
}

void grate(cairo_t* cr, double ox, double oy, const Rgba& color, bool round)
{
    double cx = ox + 16, cy = oy + 16;
    if (round) artkit::circlePath(cr, cx, cy, 10);
    else artkit::roundedRectPath(cr, cx - 9, cy - 7, 18, 14, 2);
    artkit::setColor(cr, artkit::darken(color, 0.35));
    // Keeps the path, so the same shape can be outlined next.
    cairo_fill_preserve(cr);
    artkit::setColor(cr, artkit::palette::outline);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    artkit::setColor(cr, artkit::lighten(color, 0.15));
    cairo_set_line_width(cr, 1.2);
    for (int i = -2; i <= 2; ++i) {
        double d = i * 3.2;
        if (round) {
            // Half the chord of a radius 8 circle, which leaves a rim inside the radius 10 cover.
            // The outermost bars, at d = 6.4, get sqrt(64 - 40.96) = 4.8.
            double half = std::sqrt(std::max(0.0, 64.0 - d * d));
            cairo_move_to(cr, cx - half, cy + d);
            cairo_line_to(cr, cx + half, cy + d);
        } else {
            cairo_move_to(cr, cx + d, cy - 5);
            cairo_line_to(cr, cx + d, cy + 5);
        }
    }
    cairo_stroke(cr);
}

void leaves(cairo_t* cr, double ox, double oy, int seed)
{
    const Rgba colors[3] = {artkit::hex(0xc98a2e), artkit::hex(0x9a5a22), artkit::hex(0xb8b040)};
    for (int i = 0; i < 3; ++i) {
        double x = ox + 7 + 18 * hash01(seed, i, 16), y = oy + 7 + 18 * hash01(seed, i, 17);
        cairo_save(cr);
        // Moving before rotating turns the leaf about its own centre. The save and restore round
        // it keep the turns from adding up over the loop.
        cairo_translate(cr, x, y);
        cairo_rotate(cr, 6.28 * hash01(seed, i, 18));
        artkit::ellipsePath(cr, 0, 0, 2.4, 1.2);
        artkit::setColor(cr, colors[(i + seed) % 3]);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

}  // namespace

void paintGroundDetails(cairo_t* cr, const GroundStyle& s, int variant, double ox, double oy)
{
    // Variant 0 is the plain tile.
    if (variant <= 0) return;
    cairo_save(cr);
    // Leaves a 3-pixel margin untouched, so the border pixels are those of the plain ground and
    // any variant still joins its neighbours.
    cairo_rectangle(cr, ox + 3, oy + 3, kTile - 6, kTile - 6);
    cairo_clip(cr);
    Rgba crackColor = artkit::withAlpha(artkit::darken(s.dark, 0.4), 0.8);
    // Variants 1 to 7 of all kinds get different seeds, as 7 and 31 share no factor. Variants that
    // reuse a detail, such as 1 and 5 on grass, therefore differ in layout.
    int seed = variant * 7 + static_cast<int>(s.kind) * 31;
    switch (s.kind) {
    case Ground::Grass:
        if (variant == 1 || variant == 5) flowers(cr, ox, oy, seed);
        if (variant == 2) pebbles(cr, ox, oy, seed, artkit::hex(0x9c9a90), 3);
        if (variant == 3) tufts(cr, ox, oy, seed, artkit::darken(s.dark, 0.2));
        if (variant == 4) stain(cr, ox, oy, seed, artkit::withAlpha(s.dark, 0.45), 9);
        if (variant == 6) leaves(cr, ox, oy, seed);
        if (variant == 7) tufts(cr, ox, oy, seed, artkit::lighten(s.light, 0.1));
        break;
    case Ground::Paving:
    case Ground::Sidewalk:
    case Ground::Concrete:
    case Ground::LabTile:
        if (variant == 1 || variant == 5) crack(cr, ox, oy, seed, crackColor);
        if (variant == 2) stain(cr, ox, oy, seed, artkit::withAlpha(artkit::darken(s.dark, 0.3), 0.35), 8);
        if (variant == 3) leaves(cr, ox, oy, seed);
        // Variant 4 is the one place where lab tiles part from the other slabs: they get a green
        // stain instead of a grate.
        if (variant == 4 && s.kind != Ground::LabTile) grate(cr, ox, oy, s.base, false);
        if (variant == 4 && s.kind == Ground::LabTile) stain(cr, ox, oy, seed, artkit::hex(0x7ad04a, 0.45), 9);
        if (variant == 6) pebbles(cr, ox, oy, seed, artkit::darken(s.base, 0.2), 2);
        if (variant == 7) stain(cr, ox, oy, seed, artkit::hex(0x8a1a14, 0.35), 6);
        break;
    case Ground::Asphalt:
    case Ground::CrackedAsphalt:
        if (variant == 1 || variant == 6) crack(cr, ox, oy, seed, crackColor);
        if (variant == 2) stain(cr, ox, oy, seed, artkit::hex(0x141418, 0.5), 9);
        if (variant == 3) grate(cr, ox, oy, s.base, true);
        if (variant == 4) pebbles(cr, ox, oy, seed, artkit::lighten(s.base, 0.25), 3);
        if (variant == 5) leaves(cr, ox, oy, seed);
        if (variant == 7) stain(cr, ox, oy, seed, artkit::hex(0x8a1a14, 0.35), 6);
        break;
    case Ground::MetalPlate:
        if (variant == 1 || variant == 5) stain(cr, ox, oy, seed, artkit::hex(0x9a4a1a, 0.45), 8);
        if (variant == 2) stain(cr, ox, oy, seed, artkit::hex(0x101014, 0.5), 9);
        if (variant == 3) grate(cr, ox, oy, s.base, false);
        if (variant == 4 || variant == 7) crack(cr, ox, oy, seed, crackColor);
        if (variant == 6) pebbles(cr, ox, oy, seed, artkit::hex(0xb0a080), 2);
        break;
    case Ground::Dirt:
    case Ground::FlowerBed:
    case Ground::Rubble:
    case Ground::Sand:
    case Ground::CrackedEarth:
        if (variant == 1 || variant == 4) pebbles(cr, ox, oy, seed, artkit::lighten(s.base, 0.2), 4);
        if (variant == 2) tufts(cr, ox, oy, seed, artkit::hex(0x7a8a3a));
        if (variant == 3) stain(cr, ox, oy, seed, artkit::withAlpha(s.dark, 0.5), 9);
        if (variant == 5) crack(cr, ox, oy, seed, crackColor);
        if (variant == 6) leaves(cr, ox, oy, seed);
        if (variant == 7) pebbles(cr, ox, oy, seed, artkit::darken(s.base, 0.3), 6);
        break;
    }
    // Undoes the clip and the line settings the details changed. A return added inside the switch
    // would skip this and leave the clip on the caller's context. A variant above 7 matches
    // nothing and arrives here with nothing drawn.
    cairo_restore(cr);
}

}  // namespace tiles
