/*
 * Models map props as small 3D solids or flat cairo drawings, renders them to pictures and packs
 * those into one atlas. The table in pieces() feeds both public functions, so the published list
 * and the atlas hold the same frames in the same order. A standing piece fills a Figure through
 * its build callback, is painted over its shadow by renderPiece and is then cropped; a flat one
 * paints itself on a 64 x 48 canvas and is cropped the same way. Scattered details take their
 * positions from hash01 with constant indexes and seeds.
 */
#include "Decorations.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "Figure3D.h"
#include "Noise.h"
#include "artkit/Canvas.h"
#include "artkit/Shapes.h"
#include "atlaspack/Atlas.h"

namespace tiles {

namespace {

using artkit::hex;
using artkit::Rgba;
using gen::Figure;
using gen::Part;
using gen::Solid;
using gen::V3;

// Shared by the standing pieces through renderPiece, so changing it alters the view of them all at
// once.
constexpr double kTilt = 0.70;  // the actors' view

// ---- Solid builders (body frame: x forward, y left, z up; units are map pixels) ----
void box(Figure& f, V3 c, double hx, double hy, double hz, const Rgba& color, double yaw = 0)
{
    // c is the centre and hx, hy, hz are half sizes, so a box rests on the ground when c.z equals
    // hz: a bench leg at z 7 with hz 7 spans 0 to 14.
    Part p;
    p.solid = Solid::Box;
    p.a = c;
    // Both horizontal axes turn together about z, which keeps them at right angles while their
    // lengths still carry hx and hy. A box tilted off the vertical has to be assembled by hand, as
    // in console().
    double cs = std::cos(yaw), sn = std::sin(yaw);
    p.axisX = {hx * cs, hx * sn, 0};
    p.axisY = {-hy * sn, hy * cs, 0};
    p.axisZ = {0, 0, hz};
    p.color = color;
    f.parts.push_back(p);
}
// a and b are the centres of the rounded ends, so the shape reaches r beyond them. Wheels at
// height 8 with radius 8 therefore just touch the ground.
void tube(Figure& f, V3 a, V3 b, double r, const Rgba& color, double bias = 0)
{
    f.parts.push_back(gen::capsulePart(a, b, r, color, bias));
}
// Placed by its bottom, unlike box(), which is placed by its centre: a lid at z 26 with height 3
// ends at 29.
void drum(Figure& f, V3 bottom, double height, double r, const Rgba& color, double bias = 0)
{
    Part p;
    p.solid = Solid::Cylinder;
    p.a = bottom;
    p.b = bottom + V3{0, 0, height};
    p.radius = r;
    p.color = color;
    p.depthBias = bias;
    f.parts.push_back(p);
}
void ball(Figure& f, V3 c, double r, const Rgba& color, double bias = 0)
{
    f.parts.push_back(gen::spherePart(c, r, color, bias));
}
void blob(Figure& f, V3 c, double ax, double ay, double az, const Rgba& color, double bias = 0)
{
    f.parts.push_back(gen::alignedPart(Solid::Ellipsoid, c, ax, ay, az, color, bias));
}
// A flat horizontal ring drawn without an outline. Callers pass a radius slightly larger than the
// drum it wraps, such as 11.1 around 11, and the depth bias is set to favour it over that drum's
// surface.
void band(Figure& f, V3 c, double r, double width, const Rgba& color)
{
    Part p;
    p.solid = Solid::Ring;
    p.a = c;
    p.axisX = {r, 0, 0};
    p.axisY = {0, r, 0};
    p.ringWidth = width;
    p.color = color;
    p.outlined = false;
    p.depthBias = 0.5;
    f.parts.push_back(p);
}

// ---- Pieces ----
void tree(Figure& f, const Rgba& leaf, double size)
{
    // Each measure scales with size, so proportions hold. At size 1 the trunk ends at z 40 inside
    // the lowest leaf ball, which spans 33 to 67, so no gap shows. The leaves go from darker below
    // to lighter on top, as if lit from above.
    tube(f, {0, 0, 0}, {0, 0, 40 * size}, 5 * size, hex(0x6b4424));
    ball(f, {-9 * size, 7 * size, 50 * size}, 17 * size, artkit::darken(leaf, 0.12));
    ball(f, {9 * size, -7 * size, 53 * size}, 18 * size, leaf);
    ball(f, {0, 0, 64 * size}, 22 * size, leaf);
    ball(f, {-4 * size, -4 * size, 78 * size}, 13 * size, artkit::lighten(leaf, 0.1));
}
// The first three branches start on the trunk's axis. The last twig starts at {14, 6, 50}, the tip
// of the first branch, so those two points must move together.
void deadTree(Figure& f)
{
    Rgba bark = hex(0x5a4a3e);
    tube(f, {0, 0, 0}, {0, 0, 52}, 5, bark);
    tube(f, {0, 0, 30}, {14, 6, 50}, 2.6, bark);
    tube(f, {0, 0, 38}, {-12, -4, 58}, 2.4, bark);
    tube(f, {0, 0, 50}, {4, -10, 66}, 2.0, bark);
    tube(f, {14, 6, 50}, {20, 2, 58}, 1.5, bark);
}
// The two lower balls dip 1 unit below the ground, which keeps the bush from seeming to balance on
// a point.
void bush(Figure& f, const Rgba& leaf)
{
    ball(f, {-6, 4, 9}, 10, artkit::darken(leaf, 0.1));
    ball(f, {6, -4, 10}, 11, leaf);
    ball(f, {0, 0, 15}, 11, artkit::lighten(leaf, 0.08));
}
void hedge(Figure& f)
{
    Rgba leaf = hex(0x3f7d34);
    // Balls of radius 12 stand 11 apart, so they merge into one mass. For negative odd i, i % 2 is
    // -1, which puts those balls at z 12.5 while the positive odd ones sit at 15.5 and the even
    // ones at 14.
    for (int i = -3; i <= 3; ++i) ball(f, {0, i * 11.0, 14 + (i % 2) * 1.5}, 12, i % 2 ? leaf : artkit::lighten(leaf, 0.06));
}
void bench(Figure& f)
{
    Rgba wood = hex(0xa8683a), iron = hex(0x3a3d42);
    // Stepping from -1 to 1 by 2 mirrors a part across the middle; the other builders use the same
    // loop for pairs.
    for (int s = -1; s <= 1; s += 2) {
        box(f, {0, s * 18.0, 7}, 6, 1.5, 7, iron);
    }
    box(f, {0, 0, 15}, 7, 24, 1.8, wood);
    // The backrest stands at negative x, leaving +x as the open front that faces the player when
    // the bench is turned down.
    box(f, {-7, 0, 25}, 1.5, 24, 6, wood);
}
void lamp(Figure& f)
{
    Rgba iron = hex(0x34383e);
    drum(f, {0, 0, 0}, 5, 5, iron);
    tube(f, {0, 0, 2}, {0, 0, 92}, 2.5, iron);
    tube(f, {0, 0, 92}, {10, 0, 92}, 2.0, iron);
    box(f, {12, 0, 89}, 5, 4, 2.5, iron);
    // The bulb spans z 82.8 to 89.2 and the housing starts at 86.5, so it hangs out below; the
    // bias helps it stay visible against the housing.
    ball(f, {12, 0, 86}, 3.2, hex(0xfff0a0), 2);
}
// The front is +x, where the pale lamps sit; the red ones are at the back. The layers stack in z:
// body 6 to 24, cabin 24 to 38, then a thin roof plate in the body colour.
void car(Figure& f, const Rgba& paint, bool police, bool wreck)
{
    Rgba glass = wreck ? hex(0x2a2624) : hex(0x6d8fb0);
    Rgba tyre = hex(0x222326);
    // Four short tubes lie across the car, from y 15 to 20 on either side, so the tyres show just
    // outside the body's half width of 19.
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2) tube(f, {sx * 25.0, sy * 15.0, 8}, {sx * 25.0, sy * 20.0, 8}, 8, tyre);
    box(f, {0, 0, 15}, 40, 19, 9, paint);
    box(f, {-4, 0, 31}, 20, 16, 7, glass);
    box(f, {-4, 0, 38.8}, 17, 14, 1.0, paint);
    // A wreck keeps the same body but has no lamps, and its glass is dark. The lamps otherwise
    // reach x 41.3, beyond the body's end at 40, so their faces are not buried.
    if (!wreck) {
        box(f, {40.5, 12, 17}, 0.8, 4, 2.2, hex(0xfff4c0));
        box(f, {40.5, -12, 17}, 0.8, 4, 2.2, hex(0xfff4c0));
        box(f, {-40.5, 12, 18}, 0.8, 3.5, 2, hex(0xd02a20));
        box(f, {-40.5, -12, 18}, 0.8, 3.5, 2, hex(0xd02a20));
    }
    // The light bar starts at z 39.7, just inside the roof plate that ends at 39.8, so it looks
    // attached. Change the cabin height and these z values have to follow.
    if (police) {
        box(f, {-4, 0, 41.5}, 4, 12, 1.8, hex(0x222428));
        box(f, {-4, 6, 43.5}, 3, 5, 1.5, hex(0xe8302a));
        box(f, {-4, -6, 43.5}, 3, 5, 1.5, hex(0x2e6ee8));
        // Half width 19.2 against the body's 19 lets the dark band show at both sides.
        box(f, {6, 0, 24.5}, 12, 19.2, 0.6, hex(0x23262b));
    }
}
void bin(Figure& f, const Rgba& color)
{
    drum(f, {0, 0, 0}, 26, 9, color);
    // The lid is 1 unit wider than the bin and starts where the bin ends, at z 26.
    drum(f, {0, 0, 26}, 3, 10, artkit::darken(color, 0.15), 1);
}
void hydrant(Figure& f)
{
    Rgba red = hex(0xd23a2a);
    drum(f, {0, 0, 0}, 3, 7, artkit::darken(red, 0.2));
    // The sections stack by hand: base 0 to 3, body 3 to 18, then a ball centred at 19 whose lower
    // part sinks into the body.
    drum(f, {0, 0, 3}, 15, 5.5, red, 0.5);
    ball(f, {0, 0, 19}, 5, artkit::darken(red, 0.1), 1);
    // Runs to y 8 on both sides, past the body radius of 5.5, so the two outlets stick out.
    tube(f, {0, -8, 13}, {0, 8, 13}, 2.2, hex(0xb8b8b0));
}
void stall(Figure& f)
{
    Rgba wood = hex(0x9a6034), pole = hex(0x4a4440);
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2) tube(f, {sx * 16.0, sy * 28.0, 0}, {sx * 16.0, sy * 28.0, 50}, 1.6, pole);
    box(f, {6, 0, 14}, 10, 28, 14, wood);
    // The counter top is at z 28, so balls of radius 3.4 centred at 30 sit slightly sunk in it. x
    // cycles through 8, 4 and 0 while y moves on by 8, giving two slanting rows.
    for (int i = 0; i < 6; ++i) ball(f, {8 - (i % 3) * 4.0, -20 + i * 8.0, 30}, 3.4, i % 2 ? hex(0xe8a030) : hex(0xd84a30), 3);
    for (int i = 0; i < 6; ++i)
        box(f, {0, -26.25 + i * 10.5, 54}, 20, 5.25, 1.4, i % 2 ? hex(0xf4f0e8) : hex(0xe04840));
}
void fence(Figure& f)
{
    Rgba white = hex(0xe8e4dc);
    for (int i = -3; i <= 3; ++i) box(f, {0, i * 9.0, 12}, 1.5, 2.2, 12, white);
    // The rails have half depth 1.0 against 1.5 for the pickets, so the pickets stand in front of
    // them.
    box(f, {0, 0, 8}, 1.0, 30, 1.5, white);
    box(f, {0, 0, 18}, 1.0, 30, 1.5, white);
}
void barricade(Figure& f)
{
    Rgba leg = hex(0x3a3d42);
    for (int s = -1; s <= 1; s += 2) {
        box(f, {0, s * 22.0, 12}, 6, 1.5, 12, leg);
    }
    // Boards 10 wide are centred from -25 to 25, which makes an unbroken bar from -30 to 30 in
    // alternating colours. Changing the width means changing the spacing too.
    for (int i = 0; i < 6; ++i) box(f, {0, -25 + i * 10.0, 20}, 1.6, 5, 4, i % 2 ? hex(0xf4f0e8) : hex(0xe0442c));
}
void cone(Figure& f)
{
    box(f, {0, 0, 1.5}, 8, 8, 1.5, hex(0x2a2a2a));
    // Four drums of shrinking radius approximate the slope. Each is 4.5 high and starts where the
    // last one ended, from z 3 up to 21; the second one is the pale stripe.
    const double radii[4] = {5.5, 4.4, 3.3, 2.2};
    for (int i = 0; i < 4; ++i)
        drum(f, {0, 0, 3.0 + i * 4.5}, 4.5, radii[i], i == 1 ? hex(0xf8f4ec) : hex(0xf07a20), i * 0.5);
}
void sandbags(Figure& f)
{
    Rgba sack = hex(0xb8a478);
    for (int i = -2; i <= 2; ++i) blob(f, {0, i * 12.0, 5}, 8, 6.5, 5, i % 2 ? sack : artkit::darken(sack, 0.06));
    // The upper row has four bags shifted by 6, half the spacing, so they rest over the joints of
    // the five below: y -18 to 18 above, -24 to 24 beneath.
    for (int i = -1; i <= 2; ++i) blob(f, {0, i * 12.0 - 6, 13}, 8, 6.5, 5, artkit::lighten(sack, 0.05), 1);
}
// This yaw turns the boxes inside the figure and adds to the yaw of the table entry, which turns
// the whole view.
void crate(Figure& f, double yaw)
{
    Rgba wood = hex(0xb07a40);
    box(f, {0, 0, 15}, 15, 15, 15, wood, yaw);
    box(f, {0, 0, 30.6}, 13, 13, 0.6, artkit::lighten(wood, 0.08), yaw);  // lid boards
}
void barrel(Figure& f, const Rgba& color)
{
    drum(f, {0, 0, 0}, 32, 11, color);
    band(f, {0, 0, 10}, 11.1, 1.6, artkit::darken(color, 0.35));
    band(f, {0, 0, 22}, 11.1, 1.6, artkit::darken(color, 0.35));
    // Gives the upper band a slightly different bias from the lower one. It edits the last part
    // added, so it has to follow that band() call directly.
    f.parts.back().depthBias = 0.6;
}
void pipe(Figure& f)
{
    Rgba steel = hex(0x8a949c);
    // The supports rise to z 14 while the pipe's underside is at 12, so the pipe sits into them
    // without a gap.
    box(f, {0, -22, 7}, 6, 3, 7, hex(0x4a4f56));
    box(f, {0, 22, 7}, 6, 3, 7, hex(0x4a4f56));
    tube(f, {0, -34, 20}, {0, 34, 20}, 8, steel);
    // One unit wider than the pipe, so the collar shows all the way round it.
    tube(f, {0, -10, 20}, {0, -8, 20}, 9, hex(0xc8a030), 1);  // valve collar
}
void machine(Figure& f)
{
    Rgba steel = hex(0x6d7a86);
    box(f, {0, 0, 20}, 22, 18, 20, steel);
    box(f, {22.5, 0, 26}, 0.8, 12, 8, hex(0x2a3a48));
    // The lamps reach x 23.4 and the dark panel ends at 23.3, so they stand just clear of it
    // instead of sharing its surface.
    box(f, {22.8, 7, 24}, 0.6, 2, 2, hex(0x6ae070));
    box(f, {22.8, -7, 24}, 0.6, 2, 2, hex(0xe05040));
    tube(f, {-8, -8, 40}, {-8, -8, 52}, 4, hex(0x4a4f56));
    // Half a unit larger than the casing on each side, which turns a plain box into a stripe
    // running round the machine.
    box(f, {0, 0, 12}, 22.5, 18.5, 2, hex(0xe8c030));
}
void pallet(Figure& f)
{
    Rgba wood = hex(0xb48a58);
    // The slats start at z 2.8 and the runners below end at 3, so the two layers overlap slightly.
    for (int i = -2; i <= 2; ++i) box(f, {i * 7.0, 0, 4}, 2.8, 18, 1.2, wood);
    box(f, {0, -14, 1.5}, 18, 2.5, 1.5, artkit::darken(wood, 0.15));
    box(f, {0, 14, 1.5}, 18, 2.5, 1.5, artkit::darken(wood, 0.15));
}
void tank(Figure& f, bool broken)
{
    Rgba steel = hex(0x8c98a4);
    drum(f, {0, 0, 0}, 10, 17, steel);
    if (!broken) {
        // Liquid of radius 13 sits inside glass of radius 15. The bias rises from liquid to glass
        // to cap, in keeping with the liquid being seen through the translucent glass. The cap
        // starts at 60, where the glass ends.
        drum(f, {0, 0, 10}, 34, 13, hex(0x62d04a, 0.9), 1);
        drum(f, {0, 0, 10}, 50, 15, hex(0x9ee8f0, 0.42), 2);
        drum(f, {0, 0, 60}, 6, 16, steel, 3);
    } else {
        // The spill is a very flat ellipsoid with a strongly negative bias, the opposite of the
        // parts standing above it, so it stays behind the base.
        blob(f, {16, 8, 1}, 18, 13, 1, hex(0x62d04a, 0.85), -5);
        drum(f, {0, 0, 10}, 12, 15, hex(0x9ee8f0, 0.5), 2);
        tube(f, {6, -10, 20}, {10, -8, 30}, 1.5, hex(0xc8f4f8, 0.7), 3);
    }
}
void console(Figure& f)
{
    box(f, {0, 0, 14}, 12, 24, 14, hex(0x5a6470));
    // Assembled by hand because box() turns solids about z alone, while this screen leans 0.6 rad
    // towards the front. Its front edge drops to about z 27.6 and its rear rises to 34.4. The sine
    // and cosine signs keep axisX and axisZ perpendicular.
    Part screen;
    screen.solid = Solid::Box;
    screen.a = {4, 0, 31};
    screen.axisX = {6 * std::cos(0.6), 0, -6 * std::sin(0.6)};
    screen.axisY = {0, 20, 0};
    screen.axisZ = {1.0 * std::sin(0.6), 0, 1.0 * std::cos(0.6)};
    screen.color = hex(0x3ab8d8);
    f.parts.push_back(screen);
    for (int i = 0; i < 3; ++i) box(f, {12.5, -12 + i * 12.0, 18}, 0.5, 2, 1.5, i == 1 ? hex(0xf0d040) : hex(0x60e070));
}
void desk(Figure& f)
{
    Rgba leg = hex(0x4a5058);
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2) box(f, {sx * 12.0, sy * 24.0, 11}, 1.5, 1.5, 11, leg);
    box(f, {0, 0, 23}, 15, 28, 1.6, hex(0xe4e8ec));
    // The paper starts at z 24.8, just above the desk top at 24.6, and is turned by 0.3 so that it
    // looks casually placed.
    box(f, {2, 10, 25.2}, 6, 4.5, 0.4, hex(0xfafaf4), 0.3);
    box(f, {-4, -12, 29}, 3, 8, 5, hex(0x30363e));
}
void rubble(Figure& f, const Rgba& stone, int seed)
{
    for (int i = 0; i < 7; ++i) {
        // The second hash argument names the property: 1 for x, 2 for y, 3 for size, 4 for tint
        // and 5 for yaw. Separate values keep them unrelated; sharing one would tie, for example,
        // a stone's size to its position.
        double x = (hash01(i, 1, seed) - 0.5) * 34, y = (hash01(i, 2, seed) - 0.5) * 40;
        double s = 4 + 5 * hash01(i, 3, seed);
        // Centre height and half height are both s * 0.6, so the stones rest on the ground
        // whatever their size. A hash of 0.5 gives s 6.5 and a stone 7.8 high.
        box(f, {x, y, s * 0.6}, s, s * 0.8, s * 0.6, artkit::mix(stone, hex(0x9a9088), hash01(i, 4, seed) * 0.5),
            hash01(i, 5, seed) * 3);
    }
    tube(f, {-10, -6, 6}, {14, 8, 14}, 1.2, hex(0x8a4a2a), 2);
}
void rock(Figure& f)
{
    Rgba stone = hex(0x8a847c);
    blob(f, {0, 0, 9}, 16, 12, 10, stone);
    // A smaller, lighter lump overlaps the main one to break up its outline.
    blob(f, {10, 10, 5}, 8, 7, 6, artkit::lighten(stone, 0.08), 1);
}


// A wall segment along the body's y axis, `courses` horizontal bands of alternating tint
// (bricks, panels, sheet metal), with a cap on top; `ragged` breaks the top into steps.
void wall(Figure& f, double length, double height, double thickness, const Rgba& a, const Rgba& b,
          const Rgba& cap, int courses, bool ragged, int seed)
{
    // An even wall is a single column and ignores seed; a ragged one is split into six columns of
    // different heights.
    int columns = ragged ? 6 : 1;
    double colLength = length / columns;
    for (int c = 0; c < columns; ++c) {
        // Centre of column c, counted from the wall's left end: a 96 long ragged wall has columns
        // 16 wide, centred at -40, -24 and so on up to 40.
        double y = -length / 2 + colLength * (c + 0.5);
        // Keeps between 45% and 100% of the height, so a 38 high ruin has no column below 17.1.
        double h = ragged ? height * (0.45 + 0.55 * hash01(c, 1, seed)) : height;
        // The courses divide the column's own height, so a broken column still has the full number
        // of them, only thinner.
        double band = h / courses;
        for (int i = 0; i < courses; ++i)
            box(f, {0, y, band * (i + 0.5)}, thickness, colLength / 2, band / 2, i % 2 ? a : b);
        // The cap adds 3 to the height. On an even wall it also overhangs by 1 at both ends,
        // making a 96 long wall 98 across; ragged columns skip that so a cap does not cut into its
        // taller neighbour.
        box(f, {0, y, h + 1.5}, thickness + 1.0, colLength / 2 + (ragged ? 0 : 1.0), 1.5, cap);
    }
}

void window(Figure& f, double x, double y, double z, double halfWidth, double halfHeight, const Rgba& frame)
{
    // x is the wall's front face. The frame reaches x + 0.9 and the pane x + 1.3, so the pane lies
    // in front of the frame and the frame shows as a border of 1.2.
    box(f, {x + 0.3, y, z}, 0.6, halfWidth + 1.2, halfHeight + 1.2, frame);
    box(f, {x + 0.9, y, z}, 0.4, halfWidth, halfHeight, hex(0x8ec4e8));
}

// A building block whose front (the body's +x side) faces the player when turned down.
void building(Figure& f, const Rgba& facade, const Rgba& roof, bool shop)
{
    // The storeys and roof stack without gaps: walls 0 to 72, roof slab 72 to 75, and an inset
    // darker layer 75 to 78.
    box(f, {0, 0, 36}, 30, 58, 36, facade);
    box(f, {0, 0, 73.5}, 32, 60, 1.5, roof);
    box(f, {0, 0, 76.5}, 28, 55, 1.5, artkit::darken(roof, 0.15));
    if (shop) {
        for (int i = 0; i < 6; ++i) {
            // Awning strips slope by 0.5 rad, so they need explicit axes. They start at about x
            // 29.9, right at the wall face of 30, and fall from z 41.4 to 34.6. Six strips 19.5
            // wide run edge to edge from y -58.5 to 58.5.
            Part awning;
            awning.solid = Solid::Box;
            awning.a = {36, -48.75 + i * 19.5, 38};
            awning.axisX = {7 * std::cos(0.5), 0, -7 * std::sin(0.5)};
            awning.axisY = {0, 9.75, 0};
            awning.axisZ = {0.8 * std::sin(0.5), 0, 0.8 * std::cos(0.5)};
            awning.color = i % 2 ? hex(0xf4f0e8) : hex(0x2e8a6a);
            f.parts.push_back(awning);
        }
        window(f, 30, -30, 18, 18, 10, hex(0x3a3d42));
        window(f, 30, 30, 18, 18, 10, hex(0x3a3d42));
        box(f, {30.5, 0, 13}, 0.8, 7, 13, hex(0x5a3a24));
    } else {
        for (int i = -1; i <= 1; ++i) window(f, 30, i * 36.0, 20, 8, 9, hex(0xe8e4dc));
        // The door covers y 12 to 24 and fits between the window frames, which end at 9.2 and
        // resume at 26.8.
        box(f, {30.5, 18, 12}, 0.8, 6, 12, hex(0x6a4426));
    }
    for (int i = -1; i <= 1; ++i) window(f, 30, i * 36.0, 54, 9, 8, hex(0xe8e4dc));
}

// A house with a gable roof; the front (+x) faces the player when turned down.
void house(Figure& f)
{
    Rgba walls = hex(0xe8d6b4), roof = hex(0xb8482e);
    box(f, {0, 0, 24}, 30, 42, 24, walls);
    // Two mirrored slabs form the roof. Multiplying the x parts by side flips the direction, while
    // the z part stays negative, so both fall away from the ridge. The slab's middle line drops
    // from about z 70 to 50, just above the walls at 48.
    for (int side = -1; side <= 1; side += 2) {
        Part slope;
        slope.solid = Solid::Box;
        double a = 0.62;
        slope.a = {side * 15.5, 0, 60};
        slope.axisX = {17.5 * std::cos(a) * side, 0, -17.5 * std::sin(a)};
        // Half length 46 against 42 for the walls gives an overhang of 4 at both gable ends.
        slope.axisY = {0, 46, 0};
        slope.axisZ = {1.5 * std::sin(a) * side, 0, 1.5 * std::cos(a)};
        slope.color = side > 0 ? roof : artkit::darken(roof, 0.1);
        f.parts.push_back(slope);
    }
    box(f, {30.5, 14, 13}, 0.8, 6, 13, hex(0x6a4426));
    window(f, 30, -16, 26, 8, 7, hex(0xf4f0e8));
    box(f, {-6, 22, 70}, 4, 4, 10, hex(0x8a4a30));
}

void chainFence(Figure& f)
{
    Rgba post = hex(0x6a727a);
    // Posts stand 22 apart from y -44 to 44, the same reach as the mesh, so its ends meet the
    // outer posts.
    for (int i = -2; i <= 2; ++i) tube(f, {0, i * 22.0, 0}, {0, i * 22.0, 40}, 1.8, post, 1);
    // The mesh is one thin translucent sheet rather than single wires, so the ground shows through
    // it.
    box(f, {0, 0, 20}, 0.5, 44, 19, hex(0xb8c4cc, 0.35));
    box(f, {0, 0, 40}, 1.0, 45, 1.0, post);
}

// ---- Flat decals (2D, painted straight onto the ground) ----
void splat(cairo_t* cr, double cx, double cy, double r, const Rgba& color, int seed)
{
    // The colour stays set for the droplets too. They are filled one by one, so with a translucent
    // colour the places where they overlap come out denser.
    artkit::setColor(cr, color);
    artkit::ellipsePath(cr, cx, cy, r, r * 0.7);
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {
        // Droplet centres lie 0.7 to 1.4 radii out, which leaves some joined to the main blob and
        // others loose: 8.4 to 16.8 pixels for r 12. The factor 0.7 on y flattens the ring like
        // the blob itself.
        double a = 2 * M_PI * hash01(i, 1, seed), d = r * (0.7 + 0.7 * hash01(i, 2, seed));
        double rr = r * (0.12 + 0.22 * hash01(i, 3, seed));
        artkit::ellipsePath(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.7, rr, rr * 0.75);
        cairo_fill(cr);
    }
}

// The flat flag decides which callback is called: paint when set, build otherwise. The other one
// is nullptr in the table, and calling an empty std::function throws, so flag and callback must
// agree. yaw and shadow have no effect on flat pieces.
struct Piece {
    std::string frame;
    std::string theme;
    bool flat;
    double yaw;
    std::function<void(Figure&)> build;
    std::function<void(cairo_t*)> paint;  // flat decals, on a 64 x 48 canvas
    double shadow;  // shadow radius (0: none; negative: a block shadow that wide each way)
};

// Builds a new table on each call. The row order is the order of decorationList() and of the
// additions to the atlas.
std::vector<Piece> pieces()
{
    // Turns the body's +x front towards the bottom of the screen. Anything long in y, such as
    // walls, fences and benches, then runs across the screen.
    const double down = -M_PI / 2;
    std::vector<Piece> p = {
        {"campus_tree.png", "campus", false, 0, [](Figure& f) { tree(f, hex(0x4f9a3a), 1.0); }, nullptr, 26},
        {"campus_bush.png", "campus", false, 0, [](Figure& f) { bush(f, hex(0x5aa040)); }, nullptr, 16},
        {"campus_bench.png", "campus", false, down, bench, nullptr, 22},
        {"campus_lamp.png", "campus", false, 0.3, lamp, nullptr, 8},
        {"campus_bin.png", "campus", false, 0, [](Figure& f) { bin(f, hex(0x3f8a5a)); }, nullptr, 11},
        {"campus_wall.png", "campus", false, down,
         [](Figure& f) { wall(f, 96, 34, 4, hex(0xb0543a), hex(0xa24a32), hex(0xd8ccb8), 6, false, 1); }, nullptr, 0},
        {"campus_building.png", "campus", false, down,
         [](Figure& f) { building(f, hex(0xd8c8a8), hex(0x7a4a3a), false); }, nullptr, -60},
        {"street_car_red.png", "street", false, 0.2, [](Figure& f) { car(f, hex(0xc8342c), false, false); }, nullptr, 40},
        {"street_car_blue.png", "street", false, M_PI - 0.15, [](Figure& f) { car(f, hex(0x2f6cc0), false, false); }, nullptr, 40},
        {"street_stall.png", "street", false, down, stall, nullptr, 34},
        {"street_hydrant.png", "street", false, 0.4, hydrant, nullptr, 7},
        {"street_bin.png", "street", false, 0, [](Figure& f) { bin(f, hex(0x5a6470)); }, nullptr, 11},
        {"street_shop.png", "street", false, down,
         [](Figure& f) { building(f, hex(0xe4b878), hex(0x4a4e58), true); }, nullptr, -60},
        {"residential_tree.png", "residential", false, 0, [](Figure& f) { tree(f, hex(0x3e8a3a), 1.15); }, nullptr, 30},
        {"residential_hedge.png", "residential", false, down, hedge, nullptr, 34},
        {"residential_fence.png", "residential", false, down, fence, nullptr, 28},
        {"residential_car.png", "residential", false, -0.35, [](Figure& f) { car(f, hex(0xe8e4da), false, false); }, nullptr, 40},
        {"residential_bin.png", "residential", false, 0, [](Figure& f) { bin(f, hex(0x8a5a30)); }, nullptr, 11},
        {"residential_house.png", "residential", false, down, house, nullptr, -44},
        {"police_car.png", "police", false, 0.25, [](Figure& f) { car(f, hex(0xf0f0ec), true, false); }, nullptr, 40},
        {"police_barricade.png", "police", false, down, barricade, nullptr, 26},
        {"police_cone.png", "police", false, 0, cone, nullptr, 8},
        {"police_sandbags.png", "police", false, down, sandbags, nullptr, 30},
        {"police_crate.png", "police", false, 0.5, [](Figure& f) { crate(f, 0); }, nullptr, 20},
        {"police_fence.png", "police", false, down, chainFence, nullptr, 0},
        {"police_wall.png", "police", false, down,
         [](Figure& f) { wall(f, 96, 26, 6, hex(0xa8aaa4), hex(0x9a9c96), hex(0x2e4a8a), 3, false, 2); }, nullptr, 0},
        {"factory_crate.png", "factory", false, 0.2, [](Figure& f) { crate(f, 0); }, nullptr, 20},
        {"factory_barrel.png", "factory", false, 0, [](Figure& f) { barrel(f, hex(0x2f6ab0)); }, nullptr, 13},
        {"factory_barrel_red.png", "factory", false, 0, [](Figure& f) { barrel(f, hex(0xc83a28)); }, nullptr, 13},
        {"factory_pipe.png", "factory", false, down, pipe, nullptr, 34},
        {"factory_machine.png", "factory", false, down + 0.3, machine, nullptr, 30},
        {"factory_pallet.png", "factory", false, 0.1, pallet, nullptr, 22},
        {"factory_wall.png", "factory", false, down,
         [](Figure& f) { wall(f, 96, 44, 3, hex(0x7c8690), hex(0x6a747e), hex(0xd8b030), 11, false, 3); }, nullptr, 0},
        {"lab_tank.png", "lab", false, 0, [](Figure& f) { tank(f, false); }, nullptr, 18},
        {"lab_tank_broken.png", "lab", false, 0, [](Figure& f) { tank(f, true); }, nullptr, 18},
        {"lab_console.png", "lab", false, down, console, nullptr, 26},
        {"lab_desk.png", "lab", false, down + 0.2, desk, nullptr, 28},
        {"lab_rubble.png", "lab", false, 0, [](Figure& f) { rubble(f, hex(0x9aa0a6), 3); }, nullptr, 24},
        {"lab_wall.png", "lab", false, down,
         [](Figure& f) { wall(f, 96, 40, 4, hex(0xe4eaee), hex(0xd6dee4), hex(0x3a8ac8), 4, false, 4); }, nullptr, 0},
        {"lab_wall_broken.png", "lab", false, down,
         [](Figure& f) { wall(f, 96, 40, 4, hex(0xe4eaee), hex(0xd6dee4), hex(0x8a9096), 4, true, 5); }, nullptr, 0},
        // Side segments: the same walls running up the screen, so yards and halls close.
        {"campus_wall_side.png", "campus", false, 0,
         [](Figure& f) { wall(f, 64, 34, 4, hex(0xb0543a), hex(0xa24a32), hex(0xd8ccb8), 6, false, 11); }, nullptr, 0},
        {"police_wall_side.png", "police", false, 0,
         [](Figure& f) { wall(f, 64, 26, 6, hex(0xa8aaa4), hex(0x9a9c96), hex(0x2e4a8a), 3, false, 12); }, nullptr, 0},
        {"factory_wall_side.png", "factory", false, 0,
         [](Figure& f) { wall(f, 64, 44, 3, hex(0x7c8690), hex(0x6a747e), hex(0xd8b030), 11, false, 13); }, nullptr, 0},
        {"lab_wall_side.png", "lab", false, 0,
         [](Figure& f) { wall(f, 64, 40, 4, hex(0xe4eaee), hex(0xd6dee4), hex(0x3a8ac8), 4, false, 14); }, nullptr, 0},
        {"factory_silo.png", "factory", false, 0, [](Figure& f) {
             drum(f, {0, 0, 0}, 70, 26, hex(0x9aa4ae));
             band(f, {0, 0, 22}, 26.6, 3, hex(0xd8b030));
             band(f, {0, 0, 50}, 26.6, 3, hex(0xd8b030));
             // The ball's centre is level with the silo's top at z 70, so its upper half forms the
             // dome, with a ledge of 4 around it.
             ball(f, {0, 0, 70}, 22, hex(0xb4bcc4));
             // The point (18, 18) is about 25.5 from the axis, close to the silo radius of 26, so
             // the tube is half sunk into the wall.
             tube(f, {18, 18, 6}, {18, 18, 60}, 2.5, hex(0x5a6068));
         }, nullptr, 30},
        {"endless_deadtree.png", "endless", false, 0.7, deadTree, nullptr, 14},
        {"endless_rock.png", "endless", false, 0.4, rock, nullptr, 20},
        {"endless_wreck.png", "endless", false, 0.5, [](Figure& f) { car(f, hex(0x5a4034), false, true); }, nullptr, 40},
        {"endless_barrel.png", "endless", false, 0, [](Figure& f) { barrel(f, hex(0x8a6a2a)); }, nullptr, 13},
        {"endless_rubble.png", "endless", false, 0, [](Figure& f) { rubble(f, hex(0x8a7a64), 9); }, nullptr, 24},
        {"endless_ruin.png", "endless", false, down,
         [](Figure& f) { wall(f, 96, 38, 5, hex(0x9a5a3e), hex(0x8a4e36), hex(0x7a6e62), 6, true, 6); }, nullptr, 0},
    };
    // Flat pieces centre their drawing on (32, 24), the middle of the canvas. What falls outside
    // is lost: with r 12 the droplets reach at most about 21 pixels from the centre, which fits
    // the 24 above and below.
    p.push_back({"decal_blood.png", "any", true, 0, nullptr,
                 [](cairo_t* cr) { splat(cr, 32, 24, 12, hex(0x8a1410, 0.85), 4); }, 0});
    p.push_back({"decal_oil.png", "any", true, 0, nullptr, [](cairo_t* cr) {
                     // A see-through slick with a faint sheen, not a black hole in the ground.
                     splat(cr, 32, 24, 14, hex(0x16161c, 0.5), 8);
                     cairo_pattern_t* g = cairo_pattern_create_linear(22, 18, 42, 30);
                     // Alpha is 0 at both end stops, so the sheen fades out along the diagonal and
                     // does not end in a hard line.
                     cairo_pattern_add_color_stop_rgba(g, 0, 0.35, 0.3, 0.55, 0.0);
                     cairo_pattern_add_color_stop_rgba(g, 0.4, 0.3, 0.45, 0.6, 0.22);
                     cairo_pattern_add_color_stop_rgba(g, 0.7, 0.55, 0.5, 0.3, 0.18);
                     cairo_pattern_add_color_stop_rgba(g, 1, 0.35, 0.3, 0.55, 0.0);
                     cairo_set_source(cr, g);
                     artkit::ellipsePath(cr, 31, 23, 9, 5.5);
                     cairo_fill(cr);
                     // cairo_set_source holds its own reference, so this gives up just the one
                     // from the create call; leaving it out would leak the pattern. The other
                     // gradients here follow the same pattern.
                     cairo_pattern_destroy(g);
                 }, 0});
    p.push_back({"decal_goo.png", "any", true, 0, nullptr,
                 [](cairo_t* cr) { splat(cr, 32, 24, 13, hex(0x5ad040, 0.75), 12); }, 0});
    p.push_back({"decal_puddle.png", "any", true, 0, nullptr, [](cairo_t* cr) {
                     artkit::ellipsePath(cr, 32, 24, 20, 11);
                     artkit::setColor(cr, hex(0x4a6a8a, 0.55));
                     cairo_fill(cr);
                     // A small pale ellipse, set up and to the left of the middle, serves as the
                     // reflection.
                     artkit::ellipsePath(cr, 27, 21, 8, 3);
                     artkit::setColor(cr, hex(0xd8ecff, 0.35));
                     cairo_fill(cr);
                 }, 0});
    p.push_back({"decal_manhole.png", "any", true, 0, nullptr, [](cairo_t* cr) {
                     artkit::ellipsePath(cr, 32, 24, 15, 11.5);
                     artkit::setColor(cr, hex(0x3a3c40));
                     // A plain fill would clear the path; preserving it leaves the same ellipse in
                     // place for the outline.
                     cairo_fill_preserve(cr);
                     artkit::strokeOutline(cr);
                     artkit::setColor(cr, hex(0x5a5e64));
                     cairo_set_line_width(cr, 1.5);
                     // The outer bars lie 7.2 from the middle, where the ellipse is still about
                     // 11.7 wide to each side, so bars reaching 10 stay inside the lid.
                     for (int i = -2; i <= 2; ++i) {
                         cairo_move_to(cr, 22, 24 + i * 3.6);
                         cairo_line_to(cr, 42, 24 + i * 3.6);
                     }
                     cairo_stroke(cr);
                 }, 0});
    p.push_back({"decal_crack.png", "any", true, 0, nullptr, [](cairo_t* cr) {
                     artkit::setColor(cr, hex(0x1e1a18, 0.7));
                     cairo_set_line_width(cr, 1.6);
                     cairo_move_to(cr, 6, 30);
                     cairo_line_to(cr, 18, 24);
                     cairo_line_to(cr, 28, 27);
                     cairo_line_to(cr, 40, 18);
                     cairo_line_to(cr, 58, 16);
                     // Starts the side branch on the joint at (28, 27). Both lines go into one
                     // stroke, so the translucent colour is not laid twice where they meet.
                     cairo_move_to(cr, 28, 27);
                     cairo_line_to(cr, 34, 38);
                     cairo_stroke(cr);
                 }, 0});
    // Road markings: lane dashes each way, and a zebra crossing laid across a road running
    // left-right (its bars run up the screen).
    p.push_back({"decal_lane.png", "any", true, 0, nullptr, [](cairo_t* cr) {
                     artkit::setColor(cr, hex(0xe8e4d4, 0.8));
                     // Centred on the canvas, and cropped afterwards to the 40 x 4 bar itself.
                     cairo_rectangle(cr, 12, 22, 40, 4);
                     cairo_fill(cr);
                 }, 0});
    p.push_back({"decal_lane_v.png", "any", true, 0, nullptr, [](cairo_t* cr) {
                     artkit::setColor(cr, hex(0xe8e4d4, 0.8));
                     cairo_rectangle(cr, 30, 4, 4, 40);
                     cairo_fill(cr);
                 }, 0});
    p.push_back({"decal_zebra.png", "any", true, 0, nullptr, [](cairo_t* cr) {
                     artkit::setColor(cr, hex(0xece8dc, 0.78));
                     // Bars 7 wide at a step of 12 leave gaps of 5 and span x 4 to 59. They are
                     // gathered into one path and filled together.
                     for (int i = 0; i < 5; ++i) cairo_rectangle(cr, 4 + i * 12, 2, 7, 44);
                     cairo_fill(cr);
                 }, 0});
    // Ground dressing: scattered leaves, skid marks, stains, a kerb drain, a scorch mark,
    // litter and weeds, so no stretch of ground repeats its tiles.
    p.push_back({"decal_leaves.png", "any", true, 0, nullptr, [](cairo_t* cr) {
                     const Rgba colors[4] = {hex(0xc98a2e), hex(0x9a5a22), hex(0xb8a040), hex(0x7a4a1e)};
                     for (int i = 0; i < 14; ++i) {
                         // The square root spreads the leaves evenly over the disc; using the hash
                         // directly as the distance would crowd them in the middle.
                         double a = 2 * M_PI * hash01(i, 1, 31), d = 18 * std::sqrt(hash01(i, 2, 31));
                         // Save and restore confine the move and rotation to one leaf. Without
                         // them the transforms would add up and carry later leaves off the canvas.
                         cairo_save(cr);
                         cairo_translate(cr, 32 + std::cos(a) * d * 1.3, 24 + std::sin(a) * d * 0.8);
                         cairo_rotate(cr, 2 * M_PI * hash01(i, 3, 31));
                         artkit::ellipsePath(cr, 0, 0, 3.4, 1.7);
                         artkit::setColor(cr, artkit::withAlpha(colors[i % 4], 0.92));
                         cairo_fill(cr);
                         cairo_move_to(cr, -3, 0);
                         cairo_line_to(cr, 3, 0);
                         artkit::setColor(cr, hex(0x4a2a10, 0.5));
                         cairo_set_line_width(cr, 0.6);
                         cairo_stroke(cr);
                         cairo_restore(cr);
                     }
                 }, 0});
    p.push_back({"decal_tyres.png", "any", true, 0, nullptr, [](cairo_t* cr) {
                     // Two skid marks curving across the road, darkest where the brakes bit.
                     cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                     for (int side = 0; side < 2; ++side) {
                         // The second track is the same curve moved down by 11 pixels.
                         double o = side * 11;
                         // The gradient runs from x 3 to 61, matching the curve's ends, so the
                         // mark grows from invisible on the left to its darkest on the right.
                         cairo_pattern_t* g = cairo_pattern_create_linear(3, 0, 61, 0);
                         cairo_pattern_add_color_stop_rgba(g, 0, 0.06, 0.06, 0.07, 0.0);
                         cairo_pattern_add_color_stop_rgba(g, 0.3, 0.06, 0.06, 0.07, 0.45);
                         cairo_pattern_add_color_stop_rgba(g, 1, 0.06, 0.06, 0.07, 0.7);
                         cairo_set_source(cr, g);
                         cairo_set_line_width(cr, 4.0);
                         cairo_move_to(cr, 3, 14 + o);
                         cairo_curve_to(cr, 22, 13 + o, 42, 17 + o, 61, 26 + o);
                         cairo_stroke(cr);
                         cairo_pattern_destroy(g);
                     }
                 }, 0});
    p.push_back({"decal_stain.png", "any", true, 0, nullptr, [](cairo_t* cr) {
                     // The gradient reaches zero alpha at radius 22, inside the ellipse's half
                     // width of 26, so the left and right sides fade out softly.
                     cairo_pattern_t* g = cairo_pattern_create_radial(32, 24, 2, 32, 24, 22);
                     cairo_pattern_add_color_stop_rgba(g, 0, 0.16, 0.13, 0.10, 0.42);
                     cairo_pattern_add_color_stop_rgba(g, 0.7, 0.16, 0.13, 0.10, 0.25);
                     cairo_pattern_add_color_stop_rgba(g, 1, 0.16, 0.13, 0.10, 0.0);
                     cairo_set_source(cr, g);
                     artkit::ellipsePath(cr, 32, 24, 26, 16);
                     cairo_fill(cr);
                     cairo_pattern_destroy(g);
                 }, 0});
    p.push_back({"decal_drain.png", "any", true, 0, nullptr, [](cairo_t* cr) {
                     artkit::roundedRectPath(cr, 18, 17, 28, 14, 2);
                     artkit::setColor(cr, hex(0x2a2c30));
                     cairo_fill_preserve(cr);
                     artkit::strokeOutline(cr);
                     artkit::setColor(cr, hex(0x6a6e74));
                     cairo_set_line_width(cr, 1.6);
                     // Six slots from x 21.5 to 42.5 stay within the grate, which spans 18 to 46.
                     for (int i = 0; i < 6; ++i) {
                         cairo_move_to(cr, 21.5 + i * 4.2, 19);
                         cairo_line_to(cr, 21.5 + i * 4.2, 29);
                     }
                     cairo_stroke(cr);
                 }, 0});
    p.push_back({"decal_scorch.png", "any", true, 0, nullptr, [](cairo_t* cr) {
                     cairo_pattern_t* g = cairo_pattern_create_radial(32, 24, 1, 32, 24, 22);
                     cairo_pattern_add_color_stop_rgba(g, 0, 0.05, 0.04, 0.04, 0.6);
                     cairo_pattern_add_color_stop_rgba(g, 0.55, 0.08, 0.06, 0.05, 0.35);
                     cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.08, 0.06, 0.0);
                     cairo_set_source(cr, g);
                     for (int i = 0; i < 10; ++i) {
                         // Corners are 36 degrees apart and shift by at most 0.3 rad, about 17
                         // degrees. They therefore stay in order round the centre and the ragged
                         // outline does not cross itself.
                         double a = 2 * M_PI * i / 10 + 0.3 * hash01(i, 1, 41);
                         double r = 14 + 8 * hash01(i, 2, 41);
                         // With no current point, the first cairo_line_to acts as a move, so the
                         // loop needs no special case for the first corner.
                         cairo_line_to(cr, 32 + std::cos(a) * r * 1.25, 24 + std::sin(a) * r * 0.8);
                     }
                     cairo_close_path(cr);
                     cairo_fill(cr);
                     cairo_pattern_destroy(g);
                 }, 0});
    p.push_back({"decal_litter.png", "any", true, 0, nullptr, [](cairo_t* cr) {
                     const Rgba colors[3] = {hex(0xd8d4c8), hex(0xbcae8a), hex(0x9a6a58)};
                     for (int i = 0; i < 4; ++i) {
                         cairo_save(cr);
                         // Centres stay within x 12 to 52 and y 10 to 38. A 6 x 4 scrap reaches
                         // 3.6 from its centre, so no rotation can push it over the canvas edge.
                         cairo_translate(cr, 12 + 40 * hash01(i, 1, 51), 10 + 28 * hash01(i, 2, 51));
                         cairo_rotate(cr, 2 * M_PI * hash01(i, 3, 51));
                         cairo_rectangle(cr, -3, -2, 6, 4);
                         artkit::setColor(cr, colors[i % 3]);
                         cairo_fill_preserve(cr);
                         artkit::setColor(cr, hex(0x000000, 0.3));
                         cairo_set_line_width(cr, 0.6);
                         cairo_stroke(cr);
                         cairo_restore(cr);
                     }
                 }, 0});
    p.push_back({"decal_weeds.png", "any", true, 0, nullptr, [](cairo_t* cr) {
                     // Weeds pushing through a crack.
                     artkit::setColor(cr, hex(0x1e1a18, 0.6));
                     // The crack is stroked first so that the weeds are painted over it.
                     cairo_set_line_width(cr, 1.3);
                     cairo_move_to(cr, 10, 30);
                     cairo_line_to(cr, 26, 26);
                     cairo_line_to(cr, 38, 29);
                     cairo_line_to(cr, 54, 22);
                     cairo_stroke(cr);
                     cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                     for (int i = 0; i < 5; ++i) {
                         // Tufts stand 9 apart with up to 3 of jitter, which keeps them in order
                         // along the crack; odd ones sit 3 pixels higher.
                         double x = 14 + i * 9 + 3 * hash01(i, 1, 61), y = 28 - (i % 2) * 3;
                         artkit::setColor(cr, i % 2 ? hex(0x5a8a32) : hex(0x74a640));
                         cairo_set_line_width(cr, 1.2);
                         // Five blades fan out from one root: the middle one is 5 high, and the
                         // outer two lean 3.2 sideways and reach 3.4.
                         for (int b = -2; b <= 2; ++b) {
                             cairo_move_to(cr, x, y);
                             cairo_line_to(cr, x + b * 1.6, y - 5 + std::abs(b) * 0.8);
                         }
                         cairo_stroke(cr);
                     }
                 }, 0});
    return p;
}

// Renders a standing piece: shadow on the ground, then the solids; trimmed, so the
// picture's bottom edge is its front on the ground.
artkit::Canvas renderPiece(const Piece& piece)
{
    const int size = 256;
    // The body's origin lands at (128, 179.2), below the middle, because pieces grow upwards from
    // the ground and need more room above than beneath.
    const double ox = size / 2.0, oy = size * 0.7;
    artkit::Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    if (piece.shadow != 0) {
        // The shadow gets its own canvas so that the blur softens it without touching the figure.
        artkit::Canvas shadow(size, size);
        if (piece.shadow > 0) {
            // Half as tall as it is wide and pushed to the right by a quarter of the radius: for
            // 26 that means 28.6 by 14.3, moved by 6.5.
            artkit::ellipsePath(shadow.cr(), ox + piece.shadow * 0.25, oy + 2, piece.shadow * 1.1, piece.shadow * 0.55);
        } else {
            // A negative value stands for a block shadow. -60 gives a rectangle 120 wide and 50
            // high, starting at x 78 and so shifted 10 to the right.
            double w = -piece.shadow;
            artkit::roundedRectPath(shadow.cr(), ox - w + 10, oy - 20, 2 * w, 50, 8);
        }
        cairo_set_source_rgba(shadow.cr(), 0, 0, 0, 0.38);
        cairo_fill(shadow.cr());
        shadow.blur(4.0);
        // Painted before the figure, so the solids cover the part of the shadow beneath them.
        cairo_set_source_surface(cr, shadow.surface(), 0, 0);
        cairo_paint(cr);
    }
    Figure figure;
    piece.build(figure);
    gen::View view(piece.yaw, kTilt, {ox, oy});
    gen::paintFigure(cr, view, figure);
    return canvas;
}

// Cuts the picture down to its visible pixels.
artkit::Canvas trimmed(const artkit::Canvas& c)
{
    // Cairo may still hold pending drawing, so the surface has to be flushed before its memory is
    // read directly.
    cairo_surface_flush(c.surface());
    const unsigned char* data = cairo_image_surface_get_data(c.surface());
    // Rows are stepped by the stride in bytes, which cairo may pad beyond the width of the pixels.
    int stride = cairo_image_surface_get_stride(c.surface());
    // The starting values are inverted so that the first visible pixel replaces them all; maxX
    // remains -1 when there is none.
    int minX = c.width(), minY = c.height(), maxX = -1, maxY = -1;
    for (int y = 0; y < c.height(); ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < c.width(); ++x) {
            // The top byte is alpha. Values of 1 to 3 out of 255 count as empty, so the faintest
            // fringe of a blurred shadow does not enlarge the picture.
            if ((row[x] >> 24) < 4) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    // A blank picture would otherwise give a negative width below, so it becomes a single
    // transparent pixel.
    if (maxX < 0) return artkit::Canvas(1, 1);
    // Both limits are inclusive, hence the + 1: visible columns 10 to 12 make a width of 3.
    artkit::Canvas out(maxX - minX + 1, maxY - minY + 1);
    cairo_set_source_surface(out.cr(), c.surface(), -minX, -minY);
    // SOURCE copies colour and alpha unchanged instead of blending them with what the new canvas
    // holds.
    cairo_set_operator(out.cr(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(out.cr());
    return out;
}

}  // namespace

const std::vector<DecorationInfo>& decorationList()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The initialisation is thread-safe by the rules of the language.
    static const std::vector<DecorationInfo> list = [] {
        std::vector<DecorationInfo> out;
        for (const Piece& p : pieces()) out.push_back({p.frame, p.theme, p.flat});
        return out;
    }();
    return list;
}

bool writeDecorationAtlas(const std::string& resourcesDir)
{
    atlaspack::Atlas atlas;
    for (const Piece& piece : pieces()) {
        // A placeholder, replaced in both branches below.
        artkit::Canvas picture(1, 1);
        if (piece.flat) {
            artkit::Canvas c(64, 48);
            piece.paint(c.cr());
            picture = trimmed(c);
        } else {
            picture = trimmed(renderPiece(piece));
        }
        atlas.add(piece.frame, picture.surface());
    }
    // The result of the write is passed on, so the caller has to check it to learn of a failure.
    return atlas.write(resourcesDir, "map/mapPic1", atlaspack::TextureFormat::Png);
}

}  // namespace tiles
