/*
 * Maps full paths and caller-chosen keys to textures, so that a file is decoded once while its
 * entry lasts. The cache holds one reference per entry and hands out plain pointers: a caller that
 * keeps a texture beyond its entry must retain it. A lookup tries the name as given before the
 * resolved path, and addImage decodes only when both miss.
 */
#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {
TextureCache* instance = nullptr;
} // namespace

TextureCache* TextureCache::getInstance()
{
    // After destroyInstance the next call starts again with an empty cache.
    if (!instance) instance = new TextureCache();
    return instance;
}

void TextureCache::destroyInstance()
{
    delete instance;
    instance = nullptr;
}

TextureCache::~TextureCache()
{
    removeAllTextures();
}

std::string TextureCache::keyFor(const std::string& path)
{
    if (!path.empty() && path[0] == '/') return path;
    return FileUtils::getInstance()->fullPathForFilename(path);
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    if (path.empty()) {
        logAt(LogLevel::Error, "TextureCache: empty file name");
        return nullptr;
    }
    // Finds textures stored by addTexture under names that are no files, and spares a known full
    // path the resolving.
    auto named = textures_.find(path);
    if (named != textures_.end()) return named->second;
    const std::string fullPath = keyFor(path);
    if (fullPath.empty()) return nullptr;  // FileUtils named the missing file
    auto found = textures_.find(fullPath);
    if (found != textures_.end()) return found->second;

    Image image;
    if (!image.initWithImageFile(fullPath)) return nullptr;  // the decoder named the file
    Texture2D* texture = Texture2D::newWithImage(std::move(image), fullPath);
    if (!texture) return nullptr;
    // The reference from newWithImage becomes the cache's own, hence no retain here as there is in
    // addTexture.
    textures_[fullPath] = texture;
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture)
{
    if (!texture || key.empty()) return;
    // Retain before the release below: storing the same texture under its key again could
    // otherwise destroy it in between.
    texture->retain();
    auto found = textures_.find(key);
    if (found != textures_.end()) {
        found->second->release();
        found->second = texture;
    } else {
        textures_[key] = texture;
    }
}

Texture2D* TextureCache::textureForKey(const std::string& path)
{
    auto named = textures_.find(path);
    if (named != textures_.end()) return named->second;
    if (path.empty() || path[0] == '/') return nullptr;
    // Resolve without logging a miss: asking is not loading.
    for (const std::string& dir : FileUtils::getInstance()->getSearchPaths()) {
        // The first search path with an entry wins. The parts are joined as they are, so "res/"
        // and "a.png" look up "res/a.png".
        auto found = textures_.find(dir + path);
        if (found != textures_.end()) return found->second;
    }
    return nullptr;
}

void TextureCache::removeTexture(Texture2D* texture)
{
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            it->second->release();
            textures_.erase(it);
            // Stops at the first match: a texture stored under two keys stays under the other one.
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path)
{
    Texture2D* texture = textureForKey(path);
    if (texture) removeTexture(texture);
}

void TextureCache::removeAllTextures()
{
    for (auto& entry : textures_) entry.second->release();
    textures_.clear();
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of one means that only the cache's own reference is left.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::reloadAllTextures()
{
    // Decodes nothing itself: dropped pixels are read again when pixelsForUpload is next called.
    Texture2D::notifyDeviceTexturesLost();
}

} // namespace engine
