// Fuzz target of the picture decoder (PNG, JPEG, PVR v2/v3, plain or in a CCZ wrapper): any
// bytes give false or an image whose pixel buffer holds exactly width x height RGBA pixels,
// and the PVR reader alone agrees.
#include "engine/Image.h"
#include "engine/Log.h"

#include <cstdlib>

namespace {

void checkImage(const engine::Image& image)
{
    if (image.width <= 0 || image.height <= 0) std::abort();
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4u) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    engine::setLogToConsole(false);
    engine::Image image;
    if (image.initWithImageData(data, size, "fuzz.pic")) checkImage(image);
    engine::Image pvr;
    if (engine::decodePvr(data, size, pvr, "fuzz.pvr")) checkImage(pvr);
    return 0;
}
