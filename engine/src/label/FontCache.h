// FontCache: open TrueType fonts by (resolved file, pixel size), shared by every system-font
// label. Font names map to the bundled Liberation Sans files (see FontCache.cpp).
#pragma once

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
public:
    static FontCache& instance();

    // The font for a name ("Arial", "Arial Bold", "fonts/x.ttf", anything else) at a size,
    // or null when no font file can be opened (logged once for the whole program run).
    TTF_Font* fontFor(const std::string& fontName, int pixelSize);
    // Closes every open font (the next request opens them again).
    void purge();

    // The asset name a font name maps to, before any fallback.
    static std::string assetForFontName(const std::string& fontName);

private:
    FontCache() = default;
    ~FontCache();
    TTF_Font* open(const std::string& asset, int pixelSize);

    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    bool reportedNoFont_ = false;
};

} // namespace engine
