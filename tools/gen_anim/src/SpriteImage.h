// SpriteImage: one trimmed picture cut from a drawing canvas, remembering where its
// top-left corner lies relative to the animation origin (editor space, y down).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "artkit/Canvas.h"

namespace gen {

struct SpriteImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // cairo ARGB32, premultiplied, row-major
    int left = 0, top = 0;         // editor position of the top-left pixel

    bool empty() const { return width == 0 || height == 0; }
    bool samePixels(const SpriteImage& o) const
    {
        return width == o.width && height == o.height && pixels == o.pixels;
    }
    uint64_t hash() const;
};

// Cuts the opaque part of `canvas`; (originX, originY) is the animation origin on it.
// A fully transparent canvas gives an empty image.
SpriteImage trimCanvas(const artkit::Canvas& canvas, double originX, double originY);

}  // namespace gen
