/*
 * Draws single frames of the hero's body and gun, trims them and reports the hand and muzzle as
 * whole-pixel offsets. The two pictures are made separately but must fit when the gun is laid over
 * the body at the hand point. The gun picture therefore carries the hand's sub-pixel remainder and
 * has the parts hidden by the body erased.
 */
#include "HeroArt.h"

#include <cmath>

#include "ActorArt.h"
#include "artkit/Shapes.h"

namespace gen {

namespace {

constexpr int kBodyCanvas = 112;
constexpr int kBodyOriginX = 56, kBodyOriginY = 88;
constexpr int kGunCanvas = 128;
constexpr int kGunOrigin = 64;

// Uses the default pose, since one gun picture serves every body pose of a direction.
P2 gripVector(double facing)
{
    View view(facing, kViewTilt, {0, 0});
    return view.projectVector(heroHands(HeroPose{}).grip);
}

void paintFlash(cairo_t* cr, P2 at, double facing)
{
    View dir(facing, kViewTilt, {0, 0});
    P2 f = dir.projectVector({1, 0, 0});
    double angle = std::atan2(f.y, f.x);
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    cairo_rotate(cr, angle);
    // Scaling after the rotation stretches the flash along the barrel rather than across the
    // screen.
    cairo_scale(cr, 1.5, 1.0);
    artkit::starPath(cr, 2.5, 0, 5.0, 2.0, 7, 0.2);
    cairo_pattern_t* g = cairo_pattern_create_radial(2.5, 0, 0, 2.5, 0, 5.0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 0.85, 0.3, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.45, 0.1, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

}  // namespace

BodyFrameArt renderBodyFrame(double facing, const HeroPose& pose)
{
    artkit::Canvas canvas(kBodyCanvas, kBodyCanvas);
    View view(facing, kViewTilt, {static_cast<double>(kBodyOriginX), static_cast<double>(kBodyOriginY)});
    paintFigure(canvas.cr(), view, buildHero(pose));
    BodyFrameArt art;
    art.image = trimCanvas(canvas, kBodyOriginX, kBodyOriginY);
    P2 g = view.projectVector(heroHands(pose).grip);
    // Must round the same way as std::round in renderGunFrame, or the gun would sit a pixel off.
    art.gripX = static_cast<int>(std::lround(g.x));
    art.gripY = static_cast<int>(std::lround(g.y));
    return art;
}

SpriteImage renderShadow() { return renderGroundShadow(15.5, 7.0, 56, 32); }

GunFrameArt renderGunFrame(GunClass gun, double facing, double recoil, bool flash)
{
    // The game puts the gun node on the whole-pixel hand point of the body; keep the
    // fraction the rounding dropped so gun and hands line up exactly.
    P2 g = gripVector(facing);
    P2 rounded{std::round(g.x), std::round(g.y)};
    // With a hand at x 7.3 the node goes to 7 and the gun is drawn from 64.3, which restores the
    // 0.3.
    P2 origin{kGunOrigin + g.x - rounded.x, kGunOrigin + g.y - rounded.y};

    artkit::Canvas canvas(kGunCanvas, kGunCanvas);
    cairo_t* cr = canvas.cr();
    View view(facing, kViewTilt, origin);
    Figure figure = buildGun(gun, recoil);
    paintFigure(cr, view, figure);
    V3 muzzle = gunMuzzle(gun, recoil);
    if (flash) paintFlash(cr, view.project(muzzle), facing);

    // Seen from behind, the trunk, head and near arm hide part of the gun: cut those away
    // so the body drawn underneath shows through.
    V3 middle = (gunMuzzle(gun, 0) * 0.5) + heroHands(HeroPose{}).grip;
    // Places the feet so that the default pose's hand falls exactly on the gun's origin.
    View bodyView(facing, kViewTilt, {kGunOrigin - rounded.x, kGunOrigin - rounded.y});
    double limit = bodyView.depth(middle);
    cairo_save(cr);
    // Erases what is already painted, so the flash, drawn earlier, is hidden by the body too.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    paintCoverage(cr, bodyView, buildHero(HeroPose{}), limit);
    cairo_restore(cr);

    GunFrameArt art;
    art.image = trimCanvas(canvas, kGunOrigin, kGunOrigin);
    P2 m = view.project(muzzle);
    // Measured from the canvas origin, not the shifted one, because the game places the node on
    // whole pixels.
    art.muzzleX = static_cast<int>(std::lround(m.x - kGunOrigin));
    art.muzzleY = static_cast<int>(std::lround(m.y - kGunOrigin));
    return art;
}

}  // namespace gen
