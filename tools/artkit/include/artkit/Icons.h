// Icons, coins, diamonds and guns in the house style, drawn centred or along local axes.
#pragma once
#include <cairo.h>

#include <utility>

#include "artkit/Palette.h"

namespace artkit {

// A gold coin of radius r. `spin` 0..1 squashes it horizontally (coin turning: 1 = face on).
void drawCoin(cairo_t* cr, double cx, double cy, double r, double spin = 1.0);
// A cyan cut diamond fitting a circle of radius r.
void drawDiamond(cairo_t* cr, double cx, double cy, double r, const Rgba& base = palette::cyan);

enum class Icon {
  Heart, Shield, Sword, Lightning, Crosshair, Snowflake, Bomb, Lock, Skull, Star, Plus, Minus, Cross, Check,
  ArrowRight, Gear, Speaker, MusicNote, Pause, Play, Hand, Bullet, Energy, ZombieHead, Trophy, Calendar, Gift,
  Medkit, Fist, Boot, Target, Question, Exclamation, Home, Retry, Rocket, Door
};
// Draws the icon centred on (cx, cy) fitting a circle of radius r, with its own colours and outline.
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double r);

enum class GunFamily { Pistol, MachineGun, Shotgun, Sniper, Gatling, Rocket };

// Draws a gun seen from the side along local axes: butt at x = 0, muzzle at x = length,
// barrel centre line at y = 0, y pointing down. Tier 1..4 changes finish and details.
void drawGun(cairo_t* cr, GunFamily family, int tier, double length);
// Where the hand holds the grip and where the muzzle ends, in the same local axes.
std::pair<double, double> gunGrip(GunFamily family, double length);
std::pair<double, double> gunMuzzle(GunFamily family, double length);
// Height of the drawing above (negative y) and below the centre line, as a fraction of length.
std::pair<double, double> gunExtent(GunFamily family);

}  // namespace artkit
