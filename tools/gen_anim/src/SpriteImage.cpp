/*
 * Cuts a drawn canvas down to its visible pixels, keeping their offset from a given origin, and
 * hashes such pictures.
 */
#include "SpriteImage.h"

#include <cmath>

namespace gen {

// Width and height go in first, so the shape counts as well as the pixels; left and top stay out,
// so position does not matter.
uint64_t SpriteImage::hash() const
{
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    auto mixIn = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    mixIn(static_cast<uint64_t>(width));
    mixIn(static_cast<uint64_t>(height));
    for (uint32_t p : pixels) mixIn(p);
    return h;
}

SpriteImage trimCanvas(const artkit::Canvas& canvas, double originX, double originY)
{
    cairo_surface_t* s = canvas.surface();
    // Cairo must finish pending drawing before the pixels are read directly.
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    int w = canvas.width(), h = canvas.height();
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            if (x < minX) minX = x;
            if (x > maxX) maxX = x;
            if (y < minY) minY = y;
            if (y > maxY) maxY = y;
        }
    }
    SpriteImage img;
    // Nothing visible: maxX is still -1 and an empty image is returned.
    if (maxX < 0) return img;
    img.width = maxX - minX + 1;
    img.height = maxY - minY + 1;
    img.pixels.resize(static_cast<size_t>(img.width) * img.height);
    for (int y = 0; y < img.height; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + (y + minY) * stride);
        for (int x = 0; x < img.width; ++x) img.pixels[static_cast<size_t>(y) * img.width + x] = row[x + minX];
    }
    // With minX 10 and originX 32, left is -22.
    img.left = minX - static_cast<int>(std::lround(originX));
    img.top = minY - static_cast<int>(std::lround(originY));
    return img;
}

}  // namespace gen
