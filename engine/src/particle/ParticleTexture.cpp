/*
 * Finds the texture for a particle config by trying the named file first and the embedded picture
 * second. loadParticleTexture hands embedded data to fromEmbeddedData, which undoes the base64,
 * inflates bytes that are not yet a PNG, and builds an Image and then a texture from it. Both
 * routes end in the TextureCache, so callers get a pointer they do not own. A step that fails in
 * the embedded route yields null.
 */
#include "ParticleTexture.h"

#include "ParticleConfig.h"

#include "engine/Base64.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/ZipUtils.h"

namespace engine {
namespace {

bool isPng(const Data& data)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The length test comes first, so the loop never reads past the end of short data.
    if (data.getSize() < sizeof signature) return false;
    for (size_t i = 0; i < sizeof signature; ++i) {
        if (data.getBytes()[i] != signature[i]) return false;
    }
    return true;
}

Texture2D* fromEmbeddedData(const ParticleConfig& config, const std::string& key, const std::string& sourceName)
{
    TextureCache* cache = TextureCache::getInstance();
    // Asking the cache before decoding spares repeated systems with the same key the base64 and
    // inflate work.
    if (Texture2D* cached = cache->textureForKey(key)) return cached;

    Data packed;
    if (!base64::decode(config.textureImageData, packed)) {
        logAt(LogLevel::Error, "ParticleSystem: the embedded picture of \"%s\" is not base64", sourceName.c_str());
        return nullptr;
    }
    Data png;
    if (isPng(packed)) {
        png = std::move(packed);
    } else if (!zip::inflateAuto(packed.getBytes(), packed.getSize(), png, 64u * 1024u * 1024u)) {
        logAt(LogLevel::Error, "ParticleSystem: the embedded picture of \"%s\" cannot be inflated",
              sourceName.c_str());
        return nullptr;
    }
    Image image;
    if (!image.initWithImageData(png.getBytes(), png.getSize(), sourceName + " (textureImageData)")) return nullptr;
    Texture2D* texture = Texture2D::newWithImage(std::move(image), std::string());
    if (!texture) return nullptr;
    // The cache has to take the texture before our own reference is released; in the other order
    // the count could reach zero and the returned pointer would dangle.
    cache->addTexture(key, texture);
    texture->release();  // the cache holds it now
    return texture;
}

} // namespace

Texture2D* loadParticleTexture(const ParticleConfig& config, const std::string& textureFolder,
                               const std::string& sourceName)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string& name = config.textureFileName;
    bool refused = false;
    if (!name.empty()) {
        // Beside the plist first, as designers save them, then as written; a name that
        // leaves the assets counts as missing.
        const std::string candidates[2] = {files->referencedAssetName(textureFolder, name),
                                           files->referencedAssetName("", name)};
        // One usable candidate is enough; the name is refused only when both lookups give an empty
        // path.
        refused = candidates[0].empty() && candidates[1].empty();
        if (refused) FileUtils::reportRefusedReference(sourceName, name);
        for (const std::string& candidate : candidates) {
            if (candidate.empty() || !files->isFileExist(candidate)) continue;
            // A file that exists but does not load does not end the search: the next candidate,
            // then the embedded data, still get their turn.
            if (Texture2D* texture = TextureCache::getInstance()->addImage(candidate)) return texture;
        }
    }
    if (!config.textureImageData.empty()) {
        // Folder and name are joined as they stand, so "fx/" and "a.png" give "fx/a.png". Without
        // a name the key comes from the source: "fire.plist#textureImageData".
        const std::string key = name.empty() ? sourceName + "#textureImageData" : textureFolder + name;
        return fromEmbeddedData(config, key, sourceName);
    }
    // Without any picture entry the caller supplies a texture (or plain squares are meant).
    if (!name.empty() && !refused) {
        logAt(LogLevel::Error, "ParticleSystem: no picture \"%s\" for \"%s\"; drawing plain squares", name.c_str(),
              sourceName.c_str());
    }
    return nullptr;
}

} // namespace engine
