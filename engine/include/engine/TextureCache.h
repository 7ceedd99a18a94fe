// TextureCache: the shared textures, one per resolved file path, so an atlas and a sprite
// batch made from the same file name draw from the same Texture2D object.
#pragma once

#include <map>
#include <string>

namespace engine {

class Texture2D;

class TextureCache {
public:
    static TextureCache* getInstance();
    // Drops every texture and the cache itself (tests, shutdown).
    static void destroyInstance();

    // The texture of an asset name (or an absolute path), loaded on first use: PNG, JPEG,
    // ".pvr" or ".pvr.ccz". Owned by the cache (retain it to keep it after a purge). Null
    // and one log line naming the file when it is missing or cannot be decoded.
    Texture2D* addImage(const std::string& path);
    // Files the cache holds under an own key (textures made in memory: labels, particles).
    // The cache retains it; an existing entry under the key is replaced.
    void addTexture(const std::string& key, Texture2D* texture);
    // The cached texture, without loading; null when absent.
    Texture2D* textureForKey(const std::string& path);

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    // Drops every texture that nothing but the cache holds (sprites, batches, frames and
    // labels retain the textures they use).
    void removeUnusedTextures();
    // After the graphics device was lost: every texture uploads again on its next draw,
    // reading its file again when its pixels were released after the first upload.
    void reloadAllTextures();

    int count() const { return static_cast<int>(textures_.size()); }

private:
    TextureCache() = default;
    ~TextureCache();
    std::string keyFor(const std::string& path);

    std::map<std::string, Texture2D*> textures_;
};

} // namespace engine
