// Font lookup: a ".ttf"/".otf" name is an asset path; names with "bold" in them map to the
// bundled bold face; every other name (the game asks for "Arial") maps to the regular face.
// A path that cannot be opened falls back to the regular face.
#include "FontCache.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
const char* const kRegularFont = "fonts/LiberationSans-Regular.ttf";
const char* const kBoldFont = "fonts/LiberationSans-Bold.ttf";

bool endsWith(const std::string& s, const char* suffix)
{
    const std::string suf(suffix);
    // Must come first, since std::equal reads as many characters from s as the suffix has.
    if (s.size() < suf.size()) return false;
    return std::equal(suf.rbegin(), suf.rend(), s.rbegin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

std::string lowered(std::string s)
{
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
} // namespace

FontCache& FontCache::instance()
{
    static FontCache cache;
    return cache;
}

FontCache::~FontCache()
{
    purge();
}

std::string FontCache::assetForFontName(const std::string& fontName)
{
    // Tested before "bold", so "fonts/MyBold.ttf" stays a path, while "Arial Bold" goes on to the
    // bundled bold face.
    if (endsWith(fontName, ".ttf") || endsWith(fontName, ".otf")) return fontName;
    if (lowered(fontName).find("bold") != std::string::npos) return kBoldFont;
    return kRegularFont;
}

TTF_Font* FontCache::open(const std::string& asset, int pixelSize)
{
    // The size is part of the key because a TTF_Font is opened at one size; the same file at 20
    // and 24 pixels takes two entries.
    const auto key = std::make_pair(asset, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    // SDL_ttf is started on the first request that misses the cache.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        logAt(LogLevel::Error, "FontCache: SDL_ttf cannot start: %s", TTF_GetError());
        return nullptr;
    }
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(asset)) return nullptr;
    const std::string path = files->fullPathForFilename(asset);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    // Failures are not stored, so a later request for the same asset tries the file again.
    if (!font) {
        logAt(LogLevel::Warning, "FontCache: cannot open font \"%s\"", asset.c_str());
        return nullptr;
    }
    // The cache owns the font from here on and closes it in purge, so callers must not close it.
    fonts_.emplace(key, font);
    return font;
}

TTF_Font* FontCache::fontFor(const std::string& fontName, int pixelSize)
{
    // Clamped before the lookup, so requests for 600 and 512 pixels share one entry.
    pixelSize = std::min(512, std::max(1, pixelSize));
    const std::string asset = assetForFontName(fontName);
    TTF_Font* font = open(asset, pixelSize);
    // The comparison avoids trying the regular face twice when it was the one that failed.
    if (!font && asset != kRegularFont) font = open(kRegularFont, pixelSize);
    if (!font && !reportedNoFont_) {
        reportedNoFont_ = true;
        logAt(LogLevel::Error, "FontCache: no font can be opened for \"%s\" (looked for \"%s\"); text labels draw nothing",
              fontName.c_str(), kRegularFont);
    }
    return font;
}

void FontCache::purge()
{
    // Pointers handed out earlier are invalid after this. LabelTTF copes by asking for its font
    // again at each render.
    for (auto& entry : fonts_) TTF_CloseFont(entry.second);
    fonts_.clear();
}

} // namespace engine
