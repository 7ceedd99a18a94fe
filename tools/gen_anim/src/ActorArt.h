// ActorArt: the picture steps every animated actor shares: a figure painted from the game's
// tilted view and trimmed, a soft ground shadow, the white hit flash, fading out, and blood.
#pragma once

#include "Figure3D.h"
#include "SpriteImage.h"

namespace gen {

// How a painted figure is finished before trimming.
struct FrameFinish {
    double flash = 0;   // 0..1 white laid over the figure (a hit reads at a glance)
    double opacity = 1; // 0..1 the whole picture fades (corpses leaving the ground)
};

// Paints `figure` facing `facing` with its origin (the feet) at the middle of a square
// canvas of `canvasSize`, `originDrop` pixels below the centre; trims to the opaque part.
SpriteImage renderFigure(const Figure& figure, double facing, int canvasSize, int originDrop,
                         const FrameFinish& finish = FrameFinish());

// A soft dark ellipse on the ground under the feet, semi-axes rx, ry in a canvas of w x h.
SpriteImage renderGroundShadow(double rx, double ry, int canvasWidth, int canvasHeight);

// Blood on the ground: a pool of about `radius` (0 = none) spreading from (dx, dy), editor
// space relative to the feet; `seed` varies the droplets between kinds.
SpriteImage renderBloodPool(double radius, double dx, double dy, unsigned seed, bool green = false);
// A burst of blood drops flying from (dx, dy) towards `direction` (radians, screen
// counter-clockwise), `spread` 0..1 along its flight.
SpriteImage renderBloodSpray(double dx, double dy, double direction, double spread, unsigned seed,
                             bool green = false);

// Turns every part and dot of a figure about the body's y axis through `pivot` by `angle`
// (positive tips the head backwards, against the facing), then lifts it by `lift`.
Figure tipFigure(const Figure& figure, double angle, V3 pivot, double lift);
// The figure made `k` times larger about its origin (the feet).
Figure scaledFigure(const Figure& figure, double k);

// A cartoon blast: a star of fire with a hot core and a dark smoke rim, at (dx, dy) editor
// space; phase 0..1 grows it and lets it burn out.
SpriteImage renderBurst(double radius, double dx, double dy, double phase, unsigned seed);
// A glowing ellipse on the ground (a summoning circle, a light pool) centred at (dx, dy).
SpriteImage renderGlowRing(double rx, double ry, double dx, double dy, double turn, const artkit::Rgba& colour);
// A soft radial glow (an aura) of radius r centred at (dx, dy).
SpriteImage renderAura(double r, double dx, double dy, const artkit::Rgba& colour, double strength);

}  // namespace gen
