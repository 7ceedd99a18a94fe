/*
 * Keeps named sprite frames read from atlas plists. Loading resolves the plist to a key, finds the
 * texture, and turns each entry into a retained frame. Three containers must stay in step: the
 * frames by name, the atlas each frame came from, and the set of atlases fully loaded. Removing or
 * replacing a frame by hand takes its atlas out of that set, so the next load is not skipped and
 * fills the gap.
 */
#include "engine/SpriteFrameCache.h"

#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/SpriteFrame.h"
#include "engine/String.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <cstdlib>

namespace engine {

namespace {

SpriteFrameCache* instance = nullptr;

// The numbers of "{{x,y},{w,h}}" or "{x,y}" in order; missing ones stay 0.
void readNumbers(const String* text, float* out, int count)
{
    // Zeroing first means that a null or short text gives zeros, which addFramesFromDictionary
    // later reads as a missing size.
    for (int i = 0; i < count; ++i) out[i] = 0.0f;
    if (!text) return;
    const char* p = text->getCString();
    int found = 0;
    while (*p && found < count) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            out[found++] = std::strtof(p, &end);
            // A lone sign or dot is not a number and strtof does not advance; without this step
            // the loop would stand still. The 0 it returned still takes up a slot.
            if (end == p) ++p;
            else p = end;
        } else {
            ++p;
        }
    }
}

Rect rectFrom(const String* text)
{
    float v[4];
    readNumbers(text, v, 4);
    return Rect(v[0], v[1], v[2], v[3]);
}

Vec2 pointFrom(const String* text)
{
    float v[2];
    readNumbers(text, v, 2);
    return Vec2(v[0], v[1]);
}

Size sizeFrom(const String* text)
{
    float v[2];
    readNumbers(text, v, 2);
    return Size(v[0], v[1]);
}

// The texture an atlas names: next to the plist first, then the name as given. Both must
// stay inside the assets; a name that leaves them is logged (`refused`) and counts as missing.
Texture2D* textureNamedBy(Dictionary* root, const std::string& plist, bool& refused)
{
    refused = false;
    std::string name;
    if (auto* metadata = dynamic_cast<Dictionary*>(root->objectForKey("metadata")))
        name = metadata->valueForKey("textureFileName")->getString();
    if (name.empty()) {
        const std::size_t dot = plist.rfind(".plist");
        // Without a texture name the picture is expected beside the plist under the same name:
        // "ui/menu.plist" gives "ui/menu.png".
        name = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
        return TextureCache::getInstance()->addImage(name);
    }
    FileUtils* files = FileUtils::getInstance();
    const std::string beside = files->referencedAssetName(FileUtils::folderOf(plist), name);
    const std::string asGiven = files->referencedAssetName("", name);
    if (beside.empty() && asGiven.empty()) {
        FileUtils::reportRefusedReference(plist, name);
        refused = true;
        return nullptr;
    }
    // The file next to the plist is used if it exists, if both names are the same, or if the plain
    // name was refused. Otherwise the name as given is tried.
    if (!beside.empty() && (beside == asGiven || asGiven.empty() || files->isFileExist(beside)))
        return TextureCache::getInstance()->addImage(beside);
    return TextureCache::getInstance()->addImage(asGiven);
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    // Created on first use; after destroyInstance the next call starts with an empty cache.
    if (!instance) instance = new SpriteFrameCache();
    return instance;
}

void SpriteFrameCache::destroyInstance()
{
    delete instance;
    instance = nullptr;
}

SpriteFrameCache::~SpriteFrameCache()
{
    removeSpriteFrames();
}

// Gives the path under which an atlas is remembered: the first search path that has the file, so
// "ui.plist" may become "res/hd/ui.plist". Absolute paths and files found nowhere are returned
// unchanged. The result depends on the current search paths, so if they change between loading and
// removal, the same name can give another key.
std::string SpriteFrameCache::atlasKeyFor(const std::string& plist) const
{
    if (!plist.empty() && plist[0] == '/') return plist;
    for (const std::string& dir : FileUtils::getInstance()->getSearchPaths()) {
        if (FileUtils::getInstance()->isFileExist(dir + plist)) return dir + plist;
    }
    return plist;
}

bool SpriteFrameCache::isAtlasLoaded(const std::string& plist) const
{
    return loadedAtlases_.count(atlasKeyFor(plist)) != 0;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    const std::string key = atlasKeyFor(plist);
    // Checked before any file is read, so loading the same atlas again costs just the path lookup.
    if (loadedAtlases_.count(key)) return;
    Dictionary* root = plist::dictionaryFromFile(key);
    if (!root) return;  // the plist reader named the file
    bool refused = false;
    // Takes the plist name as the caller gave it, not the resolved key, so the texture goes
    // through its own search.
    Texture2D* texture = textureNamedBy(root, plist, refused);
    if (!texture) {
        if (refused) return;  // logged with the name
        logAt(LogLevel::Error, "SpriteFrameCache: atlas %s has no texture", plist.c_str());
        return;
    }
    addFramesFromDictionary(root, texture, key);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& texturePath)
{
    const std::string key = atlasKeyFor(plist);
    if (loadedAtlases_.count(key)) return;
    // The texture is loaded before the plist is read, so if it fails no frames are added.
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    if (!texture) {
        logAt(LogLevel::Error, "SpriteFrameCache: atlas %s: cannot load texture %s", plist.c_str(),
              texturePath.c_str());
        return;
    }
    addSpriteFramesWithFile(plist, texture);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    const std::string key = atlasKeyFor(plist);
    if (loadedAtlases_.count(key) || !texture) return;
    Dictionary* root = plist::dictionaryFromFile(key);
    if (!root) return;  // the plist reader named the file
    addFramesFromDictionary(root, texture, key);
}

// Reads the frames in any of the four plist formats and adds them to the cache. The early returns
// leave the atlas unmarked, so a later call tries again.
void SpriteFrameCache::addFramesFromDictionary(Dictionary* root, Texture2D* texture, const std::string& atlasKey)
{
    auto* frames = dynamic_cast<Dictionary*>(root->objectForKey("frames"));
    if (!frames) {
        logAt(LogLevel::Error, "SpriteFrameCache: atlas %s has no frames", atlasKey.c_str());
        return;
    }
    // Stays 0 when the plist has no metadata.
    int format = 0;
    if (auto* metadata = dynamic_cast<Dictionary*>(root->objectForKey("metadata")))
        format = metadata->valueForKey("format")->intValue();
    if (format < 0 || format > 3) {
        logAt(LogLevel::Error, "SpriteFrameCache: atlas %s has unknown format %d", atlasKey.c_str(), format);
        return;
    }
    for (const auto& entry : *frames) {
        auto* d = dynamic_cast<Dictionary*>(entry.second);
        if (!d) continue;
        const std::string& name = entry.first.getStrKey();
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size original;
        if (format == 0) {
            rect = Rect(d->valueForKey("x")->floatValue(), d->valueForKey("y")->floatValue(),
                        d->valueForKey("width")->floatValue(), d->valueForKey("height")->floatValue());
            offset = Vec2(d->valueForKey("offsetX")->floatValue(), d->valueForKey("offsetY")->floatValue());
            original = Size(d->valueForKey("originalWidth")->floatValue(),
                            d->valueForKey("originalHeight")->floatValue());
        } else if (format == 3) {
            const Size size = sizeFrom(d->valueForKey("spriteSize"));
            // Only the origin is taken from textureRect; the size comes from spriteSize.
            const Vec2 origin = rectFrom(d->valueForKey("textureRect")).origin;
            rect = Rect(origin, size);
            rotated = d->valueForKey("textureRotated")->boolValue();
            offset = pointFrom(d->valueForKey("spriteOffset"));
            original = sizeFrom(d->valueForKey("spriteSourceSize"));
        } else {
            rect = rectFrom(d->valueForKey("frame"));
            // Formats 1 and 2 share their keys, but rotation is read for format 2 alone.
            rotated = format == 2 && d->valueForKey("rotated")->boolValue();
            offset = pointFrom(d->valueForKey("offset"));
            original = sizeFrom(d->valueForKey("sourceSize"));
        }
        // A plist without a usable original size is treated as untrimmed.
        if (original.width <= 0 || original.height <= 0) original = rect.size;
        // Re-loading an atlas keeps the frames it still has (buttons may hold them).
        auto existing = frames_.find(name);
        if (existing != frames_.end()) {
            auto from = frameAtlas_.find(name);
            // The old frame is kept only if it came from this same atlas and still uses this
            // texture; its rectangle is not compared. In other cases the name gets a new frame.
            if (from != frameAtlas_.end() && from->second == atlasKey && existing->second->getTexture() == texture)
                continue;
        }
        SpriteFrame* frame = SpriteFrame::newFrame(texture, rect, rotated, offset, original);
        if (!frame) continue;
        setFrame(name, frame, atlasKey);
        frame->release();  // the cache's retain is now the only reference
    }
    loadedAtlases_.insert(atlasKey);
}

// Retaining before the release matters when the same frame is set again under its name: releasing
// first could destroy it. An empty atlasKey marks a frame added by hand, which has no atlas entry.
void SpriteFrameCache::setFrame(const std::string& name, SpriteFrame* frame, const std::string& atlasKey)
{
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_.emplace(name, frame);
    }
    if (atlasKey.empty()) frameAtlas_.erase(name);
    else frameAtlas_[name] = atlasKey;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame || name.empty()) return;
    auto from = frameAtlas_.find(name);
    // The atlas has lost its own frame of this name, so it no longer counts as loaded. Loading it
    // again puts the atlas's frame back in place of this one.
    if (from != frameAtlas_.end()) loadedAtlases_.erase(from->second);
    setFrame(name, frame, std::string());
}

// The pointer is borrowed from the cache; retain it to keep it beyond a removal. A missing name is
// passed to the observer, if one is set, before null is returned.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const
{
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second;
    if (missingObserver_) missingObserver_(name);
    return nullptr;
}

// Removes one frame and its atlas entry. The iterator is invalid afterwards, so the loops that
// call this take the next position first.
void SpriteFrameCache::forgetFrame(std::map<std::string, SpriteFrame*>::iterator it)
{
    auto from = frameAtlas_.find(it->first);
    if (from != frameAtlas_.end()) {
        loadedAtlases_.erase(from->second);  // the next load of that atlas re-adds it
        frameAtlas_.erase(from);
    }
    it->second->release();
    frames_.erase(it);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    auto it = frames_.find(name);
    if (it != frames_.end()) forgetFrame(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    const std::string key = atlasKeyFor(plist);
    for (auto it = frames_.begin(); it != frames_.end();) {
        auto from = frameAtlas_.find(it->first);
        auto next = std::next(it);
        // Frames added by hand have no atlas entry and stay.
        if (from != frameAtlas_.end() && from->second == key) forgetFrame(it);
        it = next;
    }
    loadedAtlases_.erase(key);
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    for (auto it = frames_.begin(); it != frames_.end();) {
        auto next = std::next(it);
        // A count of 1 means that the cache holds the last reference. Atlases that lose a frame
        // here can be loaded again, and their surviving frames are then kept.
        if (it->second->getReferenceCount() == 1) forgetFrame(it);
        it = next;
    }
}

void SpriteFrameCache::removeSpriteFrames()
{
    // Gives up the cache's references; frames retained elsewhere live on.
    for (auto& entry : frames_) entry.second->release();
    frames_.clear();
    frameAtlas_.clear();
    loadedAtlases_.clear();
}

} // namespace engine
