// Fuzz target of atlas plists read by the sprite frame cache: any bytes add no frames or
// frames that sprites can be made from and drawn; removing the atlas again takes every one
// of its frames away.
#include "FuzzScratch.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Plist.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    static const std::string folder = fuzzfiles::makeScratchFolder("atlas-fuzz", "pic");
    static engine::Texture2D* texture = [] {
        std::vector<uint8_t> pixels(64 * 32 * 4, 0xff);
        engine::Texture2D* made = engine::Texture2D::createWithRGBA(pixels.data(), 64, 32, true);
        made->retain();
        return made;
    }();
    const std::string path = folder + "pic/fuzz.plist";
    fuzzfiles::writeFile(path, data, size);

    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(path, texture);
    // Every name the plist offers, found or not, makes a sprite (an empty one when missing).
    if (auto* root = dynamic_cast<engine::Dictionary*>(engine::plist::parse(reinterpret_cast<const char*>(data), size, "fuzz.plist"))) {
        if (auto* frames = dynamic_cast<engine::Dictionary*>(root->objectForKey("frames"))) {
            for (const auto& entry : *frames) {
                if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(entry.first.getStrKey())) {
                    sprite->setFlipX(true);
                    (void)sprite->boundingBox();
                }
            }
        }
    }
    cache->removeSpriteFramesFromFile(path);
    if (cache->count() != 0) std::abort();
    engine::AutoreleasePool::shared().drain();
    return 0;
}
