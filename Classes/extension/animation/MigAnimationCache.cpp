/*
 * Keeps parsed animation templates in a list searched by full path and turns a template into clips
 * that a node can play. createAnimationFromCache finds the record, loads its atlas into the
 * engine's sprite-frame cache, copies the names to the node, then reuses the record's clip set or
 * has createClipSet build one, with createFrameFromCache filling each frame. The atlas must be
 * loaded before the clips are built, because module names are resolved to images at that moment.
 */
#include "extension/animation/MigAnimationCache.h"

#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "extension/animation/MigClipSet.h"
#include "extension/animation/MigFrame.h"
#include "extension/animation/MigSprite.h"
#include "extension/animation/MigSpriteNode.h"

namespace {
MigAnimationCache* g_shared = nullptr;
}

MigAnimationCache* MigAnimationCache::getShared()
{
    if (!g_shared) g_shared = new MigAnimationCache();
    return g_shared;
}

void MigAnimationCache::purgeAll()
{
    if (!g_shared) return;
    // Emptied first because the destructor only releases the records; unloading the atlas frames
    // happens in removeAllCache().
    g_shared->removeAllCache();
    delete g_shared;
    g_shared = nullptr;
}

MigAnimationCache::~MigAnimationCache()
{
    for (AnimationCache* record : animations_) record->release();
}

AnimationCache* MigAnimationCache::getAnimationCache(const std::string& path) const
{
    for (AnimationCache* record : animations_)
        if (record->xmlName == path) return record;
    return nullptr;
}

void MigAnimationCache::addAnimationCache(AnimationCache* record)
{
    if (!record) return;
    // Duplicates are not checked here: a second record with the same path would stay hidden behind
    // the first, so the loaders look the path up before adding.
    record->retain();
    animations_.push_back(record);
}

void MigAnimationCache::removeAnimationCache(const std::string& path)
{
    for (auto it = animations_.begin(); it != animations_.end(); ++it) {
        if ((*it)->xmlName == path) {
            AnimationCache* record = *it;
            // The pointer is saved first because erase() invalidates the iterator, which is also
            // why the loop ends here.
            animations_.erase(it);
            record->release();
            return;
        }
    }
}

void MigAnimationCache::removeAllCache()
{
    std::vector<AnimationCache*> records;
    // The member list is already empty when the releases start, so a lookup made meanwhile cannot
    // find a record that is being dropped.
    records.swap(animations_);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (AnimationCache* record : records) {
        if (!record->plistName.empty()) frames->removeSpriteFramesFromFile(record->plistName);
        record->release();
    }
}

bool MigAnimationCache::createAnimationFromCache(MigSpriteNode* node, const std::string& path, bool /*batch*/)
{
    engine::log("MigAnimationCache::createAnimationFromCache  before getAnimationCache %s", path.c_str());
    AnimationCache* record = getAnimationCache(path);
    engine::log("MigAnimationCache::createAnimationFromCache  after getAnimationCache %s", path.c_str());
    // Without a node the call only tells whether a template exists; no atlas is loaded.
    if (!node) return record != nullptr;
    // No template: the loader has already reported the file.
    if (!record) return false;

    // Every instantiation loads the atlas: the menus may have dropped its frames meanwhile.
    engine::log("MigAnimationCache::createAnimationFromCache  %s", record->plistName.c_str());
    if (!record->plistName.empty()) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(record->plistName);

    node->setName(record->name);
    node->setXmlName(record->xmlName);
    node->setPlistName(record->plistName);
    node->setTextureName(record->textureName);

    // A missing set or one no longer current is rebuilt against the atlas loaded above.
    MigClipSet* clips = record->clipSet && record->clipSet->isCurrent() ? record->clipSet : createClipSet(record);
    if (!clips) return false;
    node->useClipSet(clips);
    // The count belongs to the clip set, so the warning repeats for each node that gets a reused
    // set. Missing images do not make the call fail.
    int missing = clips->getMissingModules();
    if (missing > 0) {
        engine::logAt(engine::LogLevel::Warning,
                      "MigAnimationCache: %d module(s) of %s name images that %s lacks (first \"%s\"); left out",
                      missing, path.c_str(), record->plistName.c_str(), clips->getFirstMissingModule().c_str());
    }
    return true;
}

MigClipSet* MigAnimationCache::createClipSet(AnimationCache* record)
{
    if (!record) return nullptr;
    MigClipSet* clips = MigClipSet::create();
    if (!clips) return nullptr;
    for (SpriteCache* spriteCache : record->sprites) {
        MigSprite* clip = MigSprite::create(spriteCache->name);
        if (!clip) continue;
        for (FrameCache* frameCache : spriteCache->frames) createFrameFromCache(clips, clip, frameCache);
        clip->refreshFrameInfo();
        clips->addClip(clip);
    }
    // Links the set to the record, so the next instantiation can find it through record->clipSet.
    clips->attachTo(record);
    return clips;
}

void MigAnimationCache::createFrameFromCache(MigClipSet* clips, MigSprite* migSprite, FrameCache* frameCache)
{
    if (!migSprite || !frameCache) return;
    MigFrame* frame = MigFrame::create();
    if (!frame) return;
    frame->setRectRed(frameCache->rectRed);
    frame->setRectGreen(frameCache->rectGreen);
    frame->setDuration(frameCache->duration);
    frame->setFlag(frameCache->flag);
    // Added before its images are looked up: a frame whose images are all missing still keeps its
    // duration and key-frame flag.
    migSprite->addFrame(frame);

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (ModuleCache* module : frameCache->modules) {
        // An empty name only comes from a damaged file, which was reported when it was read.
        if (module->name.empty()) continue;
        engine::SpriteFrame* image = frames->spriteFrameByName(module->name);
        if (!image) {
            clips->noteMissingModule(module->name);
            continue;
        }
        clips->noteImage(module->name, image);
        MigModule placed;
        placed.image = image;
        bool turned = false;
        // Only quarter turns swap width and height below. Any other code leaves the image
        // unturned.
        switch (module->rotate) {
        case 90: placed.rotation = 90.0f; turned = true; break;
        case 180: placed.rotation = 180.0f; break;
        case 270: placed.rotation = 270.0f; turned = true; break;
        default: break;
        }
        if (module->flip == 1) placed.scaleX = -1.0f;
        else if (module->flip == 2) placed.scaleY = -1.0f;
        // The sprite's content size is the image's untrimmed size.
        const engine::Size& size = image->getOriginalSize();
        float w = turned ? size.height : size.width;
        float h = turned ? size.width : size.height;
        // Converts the top-left corner, y down, into the centre, y up. A 30x40 image at (10, 20)
        // turned by 90 has w = 40 and h = 30, giving (10 + 20, -20 - 15) = (30, -35).
        placed.position = engine::Vec2(static_cast<float>(module->x) + w / 2.0f, -static_cast<float>(module->y) - h / 2.0f);
        frame->addModule(placed);
    }
}
