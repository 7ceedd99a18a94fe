// Shared scenery for the cover, loading and menu pictures: dusk skies, ruined skylines,
// shambling zombies and the hero, all as vector shapes.
#pragma once
#include <cairo.h>

#include <cstdint>

#include "artkit/Palette.h"

namespace genui {

// A tiny fixed generator so every picture comes out the same on every run.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : s_(seed) {}
  uint32_t next() { return s_ = s_ * 1664525u + 1013904223u; }
  double uniform() { return (next() >> 8) / 16777216.0; }
  double range(double a, double b) { return a + (b - a) * uniform(); }

 private:
  uint32_t s_;
};

struct SkyColors {
  artkit::Rgba top, middle, horizon;
};
SkyColors duskSky();
SkyColors toxicSky();

void drawSky(cairo_t* cr, double w, double h, const SkyColors& sky);
void drawMoon(cairo_t* cr, double cx, double cy, double r);
// A row of ruined buildings standing on `baseY`, darker further back (depth 0 front .. 1 back).
void drawSkyline(cairo_t* cr, double w, double baseY, double maxHeight, double depth, uint32_t seed,
                 const artkit::Rgba& color, bool windows);
void drawFog(cairo_t* cr, double w, double y, double h, const artkit::Rgba& color);
void drawStreet(cairo_t* cr, double w, double y, double h);
// A zombie standing on (x, footY), `height` tall, facing left when `facing` < 0.
void drawZombie(cairo_t* cr, double x, double footY, double height, double facing, int variant,
                bool silhouette, const artkit::Rgba& silhouetteColor = artkit::palette::black);
// The hero, gun raised, standing on (x, footY).
void drawHero(cairo_t* cr, double x, double footY, double height, double facing);
// Soft vignette darkening the picture edges.
void drawVignette(cairo_t* cr, double w, double h, double strength);

}  // namespace genui
