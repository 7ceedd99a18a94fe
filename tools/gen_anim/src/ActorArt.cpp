/*
 * Renders figures and effects into sprite images. Each render function draws on a fresh canvas and
 * ends in trimCanvas, handing over the point that counts as the sprite's origin. In the effects
 * that take dx and dy, these move the drawing while that point stays put. tipFigure and
 * scaledFigure instead return changed copies of a figure, ready for renderFigure, and leave the
 * original as it was.
 */
#include "ActorArt.h"

#include <cmath>

#include "artkit/Shapes.h"
#include "HeroModel.h"

namespace gen {

namespace {

// A small deterministic generator: the same seed gives the same drops on every run.
struct Dice {
    unsigned state;
    double next()
    {
        state = state * 1103515245u + 12345u;
        // Takes bits 8 to 23 and divides by 65535, so both 0 and 1 can come out. From state 0 the
        // next state is 12345, which gives 48 / 65535, about 0.0007.
        return ((state >> 8) & 0xffff) / 65535.0;
    }
};

void bloodColour(cairo_t* cr, bool green, double alpha)
{
    if (green) cairo_set_source_rgba(cr, 0.36, 0.62, 0.12, alpha);
    else cairo_set_source_rgba(cr, 0.62, 0.04, 0.05, alpha);
}

// Turns in the x-z plane and leaves y alone. A quarter turn (c = 0, s = 1) takes forward (1, 0, 0)
// to up (0, 0, 1) and up to backward (-1, 0, 0), so positive angles tip a body onto its back.
V3 turnY(V3 v, double c, double s) { return {v.x * c - v.z * s, v.y, v.x * s + v.z * c}; }

}  // namespace

SpriteImage renderFigure(const Figure& figure, double facing, int canvasSize, int originDrop, const FrameFinish& finish)
{
    artkit::Canvas canvas(canvasSize, canvasSize);
    double ox = canvasSize / 2.0, oy = canvasSize / 2.0 + originDrop;
    View view(facing, kViewTilt, {ox, oy});
    cairo_t* cr = canvas.cr();
    paintFigure(cr, view, figure);
    if (finish.flash > 0) {
        // Lighten the solids but keep the dark outline, so the flashed body keeps its shape.
        Figure inside = figure;
        for (Part& p : inside.parts) p.outlined = false;
        artkit::Canvas mask(canvasSize, canvasSize);
        // Larger depths are nearer the camera, so a limit of -1e9 lets every part through.
        paintCoverage(mask.cr(), view, inside, -1e9);
        cairo_set_source_rgba(cr, 1, 0.96, 0.9, finish.flash);
        cairo_mask_surface(cr, mask.surface(), 0, 0);
    }
    // Fading goes through a second canvas so that the finished picture, flash included, fades as
    // one layer; fading the parts one by one would let hidden ones show through.
    if (finish.opacity < 1) {
        artkit::Canvas faded(canvasSize, canvasSize);
        cairo_set_source_surface(faded.cr(), canvas.surface(), 0, 0);
        cairo_paint_with_alpha(faded.cr(), std::max(0.0, finish.opacity));
        return trimCanvas(faded, ox, oy);
    }
    return trimCanvas(canvas, ox, oy);
}

SpriteImage renderGroundShadow(double rx, double ry, int canvasWidth, int canvasHeight)
{
    artkit::Canvas canvas(canvasWidth, canvasHeight);
    cairo_t* cr = canvas.cr();
    artkit::ellipsePath(cr, canvasWidth / 2.0, canvasHeight / 2.0, rx, ry);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.42);
    cairo_fill(cr);
    canvas.blur(3.0);
    return trimCanvas(canvas, canvasWidth / 2.0, canvasHeight / 2.0 - 1);
}

SpriteImage renderBloodPool(double radius, double dx, double dy, unsigned seed, bool green)
{
    const int size = 128;
    artkit::Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    double cx = size / 2.0 + dx, cy = size / 2.0 + dy;
    Dice dice{seed};
    // A squeezed main pool with lobes, a darker rim and a wet highlight.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.55);
    cairo_new_path(cr);
    const int lobes = 9;
    for (int i = 0; i <= lobes * 4; ++i) {
        double t = 2 * M_PI * i / (lobes * 4);
        // Four samples per lobe step the sine by a quarter turn. With seed 0, i = 1 gives the
        // outermost 1.04 * radius and i = 3 the innermost 0.60 * radius; other seeds shift the
        // phase.
        double r = radius * (0.82 + 0.22 * std::sin(t * lobes + seed));
        if (i == 0) cairo_move_to(cr, r * std::cos(t), r * std::sin(t));
        else cairo_line_to(cr, r * std::cos(t), r * std::sin(t));
    }
    cairo_close_path(cr);
    // The squeeze ends before stroking, so the outline follows the flattened pool but keeps an
    // even width.
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0.18, 0.0, 0.0, 0.85);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke_preserve(cr);
    bloodColour(cr, green, 0.92);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {  // splashes around the pool
        // Splash centres lie 1.05 to 1.40 radii out, beyond the lobes' 1.04, and the same 0.55
        // squeeze keeps them on the pool's ground plane.
        double a = 2 * M_PI * dice.next(), d = radius * (1.05 + 0.35 * dice.next());
        artkit::ellipsePath(cr, cx + d * std::cos(a), cy + 0.55 * d * std::sin(a), 1.2 + 1.6 * dice.next(),
                            1.0 + 1.0 * dice.next());
        bloodColour(cr, green, 0.9);
        cairo_fill(cr);
    }
    artkit::ellipsePath(cr, cx - radius * 0.3, cy - radius * 0.18, radius * 0.28, radius * 0.09);
    cairo_set_source_rgba(cr, 1, 0.8, 0.8, 0.35);
    cairo_fill(cr);
    return trimCanvas(canvas, size / 2.0, size / 2.0);
}

SpriteImage renderBloodSpray(double dx, double dy, double direction, double spread, unsigned seed, bool green)
{
    const int size = 128;
    artkit::Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    double cx = size / 2.0 + dx, cy = size / 2.0 + dy;
    Dice dice{seed};
    if (spread < 0.3) {  // the splash where the shot went in
        artkit::starPath(cr, cx, cy, 7.5, 3.5, 7, seed * 0.5);
        cairo_set_source_rgba(cr, 0.2, 0.0, 0.0, 0.9);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke_preserve(cr);
        bloodColour(cr, green, 1.0);
        cairo_fill(cr);
    }
    for (int i = 0; i < 11; ++i) {
        double a = direction + (dice.next() - 0.5) * 1.5;
        // Drops fly out as spread grows: 2 to 10 pixels at 0, 7 to 35 at 1. Meanwhile they shrink,
        // and their sag in y grows with the square, 1.75 pixels at 0.5 and 7 at 1.
        double d = (5 + 20 * dice.next()) * (0.4 + spread);
        double r = (1.8 + 1.8 * dice.next()) * (1.15 - 0.4 * spread);
        double x = cx + d * std::cos(a), y = cy - d * std::sin(a) + 7 * spread * spread;
        // Each drop trails a short streak back towards the wound.
        double tx = x - 0.35 * d * std::cos(a), ty = y + 0.35 * d * std::sin(a);
        artkit::capsulePath(cr, tx, ty, x, y, r * 2 + 1.8);
        cairo_set_source_rgba(cr, 0.2, 0.0, 0.0, 0.9);
        cairo_fill(cr);
        artkit::capsulePath(cr, tx, ty, x, y, r * 2);
        bloodColour(cr, green, 1.0);
        cairo_fill(cr);
        artkit::circlePath(cr, x - r * 0.3, y - r * 0.3, r * 0.35);
        cairo_set_source_rgba(cr, 1, 0.75, 0.75, 0.5);
        cairo_fill(cr);
    }
    return trimCanvas(canvas, size / 2.0, size / 2.0);
}

Figure tipFigure(const Figure& figure, double angle, V3 pivot, double lift)
{
    double c = std::cos(angle), s = std::sin(angle);
    V3 up{0, 0, lift};
    // Points turn about the pivot and are then lifted: at a quarter turn a point 10 above the
    // pivot ends 10 behind it, at pivot height plus lift.
    auto place = [&](V3 p) { return turnY(p - pivot, c, s) + pivot + up; };
    Figure out = figure;
    for (Part& p : out.parts) {
        p.a = place(p.a);
        p.b = place(p.b);
        // Half-axes, cap directions and dot normals are directions, not places, so they turn
        // without pivot or lift.
        p.axisX = turnY(p.axisX, c, s);
        p.axisY = turnY(p.axisY, c, s);
        p.axisZ = turnY(p.axisZ, c, s);
        p.capDirection = turnY(p.capDirection, c, s);
        if (p.solid == Solid::Cylinder) p.solid = Solid::Capsule;  // cylinders only stand upright
    }
    for (Dot& d : out.dots) {
        d.position = place(d.position);
        d.normal = turnY(d.normal, c, s);
    }
    return out;
}

Figure scaledFigure(const Figure& figure, double k)
{
    Figure out = figure;
    for (Part& p : out.parts) {
        // Scaling runs about the body origin on the ground, so a figure standing there keeps its
        // footing. capDirection and capAmount are a direction and a fraction, which don't depend
        // on size and are kept.
        p.a = p.a * k;
        p.b = p.b * k;
        p.axisX = p.axisX * k;
        p.axisY = p.axisY * k;
        p.axisZ = p.axisZ * k;
        p.radius *= k;
        p.ringWidth *= k;
    }
    for (Dot& d : out.dots) {
        d.position = d.position * k;
        d.radius *= k;
    }
    return out;
}

SpriteImage renderBurst(double radius, double dx, double dy, double phase, unsigned seed)
{
    const int size = 160;
    artkit::Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    double cx = size / 2.0 + dx, cy = size / 2.0 + dy;
    // phase must lie in 0 to 1. The square root makes the burst open fast and then slow: 0.45 *
    // radius at 0, 0.825 at 0.25, 1.2 at 1.
    double r = radius * (0.45 + 0.75 * std::sqrt(phase));
    double heat = 1.0 - phase;
    Dice dice{seed};
    for (int i = 0; i < 6; ++i) {  // smoke puffs around the rim
        double a = 2 * M_PI * (i + dice.next() * 0.5) / 6;
        artkit::circlePath(cr, cx + r * 0.8 * std::cos(a), cy + r * 0.6 * std::sin(a), r * (0.35 + 0.1 * dice.next()));
        // Smoke thickens from 0.22 to 0.77 alpha while heat takes the flame away, so at phase 1
        // the picture is nearly all smoke.
        cairo_set_source_rgba(cr, 0.25, 0.22, 0.22, 0.55 * (0.4 + phase));
        cairo_fill(cr);
    }
    artkit::starPath(cr, cx, cy, r, r * 0.62, 11, seed * 0.37);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.85, heat);
    cairo_pattern_add_color_stop_rgba(g, 0.4, 1, 0.78, 0.2, 0.95 * heat + 0.05);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.9, 0.25, 0.05, 0.85 * heat);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 0.35, 0.08, 0.02, 0.8 * heat);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    return trimCanvas(canvas, size / 2.0, size / 2.0);
}

SpriteImage renderGlowRing(double rx, double ry, double dx, double dy, double turn, const artkit::Rgba& colour)
{
    const int size = 176;
    artkit::Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    double cx = size / 2.0 + dx, cy = size / 2.0 + dy;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Everything below is drawn as circles around the centre and flattened by this scale, line
    // widths included. rx must not be 0.
    cairo_scale(cr, 1.0, ry / rx);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, rx);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.05, 0.0, 0.08, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.65, colour.r * 0.5, colour.g * 0.5, colour.b * 0.5, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0.0);
    cairo_arc(cr, 0, 0, rx, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 2.2);
    for (int k = 0; k < 5; ++k) {  // swirling arms turn with the animation
        // The arms start a fifth of a turn apart and look alike, so raising turn by 2 * pi / 5
        // gives the same picture again; a loop needs only that much.
        double a = turn + k * 2 * M_PI / 5;
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, rx * 0.72, a, a + 0.9);
        cairo_set_source_rgba(cr, std::min(1.0, colour.r + 0.3), std::min(1.0, colour.g + 0.3), std::min(1.0, colour.b + 0.3), 0.95);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, rx * 0.9, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);
    return trimCanvas(canvas, size / 2.0, size / 2.0);
}

SpriteImage renderAura(double r, double dx, double dy, const artkit::Rgba& colour, double strength)
{
    const int size = 176;
    artkit::Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    double cx = size / 2.0 + dx, cy = size / 2.0 + dy;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, colour.r, colour.g, colour.b, 0.55 * strength);
    cairo_pattern_add_color_stop_rgba(g, 0.6, colour.r, colour.g, colour.b, 0.3 * strength);
    // Alpha reaches 0 exactly at r, so the circle shows no hard edge. The colour's own alpha isn't
    // used; strength sets the opacity.
    cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0);
    artkit::circlePath(cr, cx, cy, r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return trimCanvas(canvas, size / 2.0, size / 2.0);
}

}  // namespace gen
