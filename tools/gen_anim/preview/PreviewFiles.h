// PreviewFiles: reading the generated animation files and atlases back and drawing their
// frames with cairo the way the game places modules, for the preview pictures.
#pragma once

#include <cairo.h>

#include <map>
#include <string>

#include "extension/animation/MigAnimationFormat.h"

namespace preview {

struct FrameRect {
    int x, y, w, h;
};

// Frame rectangles of a format-2 atlas plist as the packer writes it.
std::map<std::string, FrameRect> readAtlas(const std::string& path);

struct Actor {
    migformat::AnimationRecord anim;
    std::map<std::string, FrameRect> frames;
    cairo_surface_t* texture = nullptr;
    const migformat::ClipRecord* clip(const std::string& name) const;
};

// Reads <dir>/anim/<base>.dat, .plist and .png; false when one is missing.
bool loadActor(const std::string& dir, const std::string& base, Actor& a);
void drawPicture(cairo_t* cr, cairo_surface_t* texture, const FrameRect& r, double x, double y);
// Draws a frame's modules with the animation origin at (x, y).
void drawFrame(cairo_t* cr, const Actor& a, const migformat::FrameRecord& frame, double x, double y);
// Fills columns x rows tiles of a theme's tile set: a ground with a winding band of a second
// ground and the transition tiles between.
void drawGround(cairo_t* cr, cairo_surface_t* tiles, int columns, int rows);

}  // namespace preview
