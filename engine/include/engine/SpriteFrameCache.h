// SpriteFrameCache: the registry of named sprite frames, filled from atlas property lists.
// Frame names are global across atlases (a later atlas replaces a name an earlier one
// gave). Atlas plists in the common texture-packer layout are read:
//   metadata: format 0..3, textureFileName (relative to the plist's folder, or as given)
//   frames:   name -> format 2: frame "{{x,y},{w,h}}", offset "{x,y}", rotated,
//                               sourceColorRect, sourceSize "{w,h}"
//                     format 3: textureRect, spriteOffset, textureRotated, spriteSourceSize
//                     format 1: as 2 without rotated; format 0: x, y, width, height,
//                               offsetX, offsetY, originalWidth, originalHeight
// A rotated frame is stored turned 90 degrees clockwise; its "frame" size is upright.
//
// Ownership: the cache retains its frames; buttons, widgets and animations retain the
// frames they keep. Sprites do not: a sprite copies what it shows and retains only the
// texture, so dropping unused frames never changes a sprite on screen, and the textures
// of drawn sprites survive TextureCache::removeUnusedTextures.
#pragma once

#include "engine/Geometry.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace engine {

class Dictionary;
class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Adds every frame of the atlas. The texture comes from the plist's metadata (or the
    // plist's name with ".png" when there is none). Loading an atlas that is present
    // changes nothing; after its frames were dropped, loading it again re-adds them.
    // A missing or damaged plist or texture gets one log line and adds nothing.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& texturePath);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null when there is no such frame; nothing is logged (callers decide).
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    // Called with every name asked for and not found (asset checks list them); none by default.
    using MissingFrameObserver = std::function<void(const std::string& name)>;
    void setMissingFrameObserver(MissingFrameObserver observer) { missingObserver_ = std::move(observer); }
    SpriteFrame* getSpriteFrameByName(const std::string& name) const { return spriteFrameByName(name); }

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames that this atlas added (those of its names still coming from it).
    void removeSpriteFramesFromFile(const std::string& plist);
    // Removes every frame nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

    bool isAtlasLoaded(const std::string& plist) const;
    int count() const { return static_cast<int>(frames_.size()); }

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    void addFramesFromDictionary(Dictionary* root, Texture2D* texture, const std::string& atlasKey);
    void setFrame(const std::string& name, SpriteFrame* frame, const std::string& atlasKey);
    void forgetFrame(std::map<std::string, SpriteFrame*>::iterator it);
    std::string atlasKeyFor(const std::string& plist) const;

    std::map<std::string, SpriteFrame*> frames_;
    std::map<std::string, std::string> frameAtlas_;  // frame name -> atlas key it came from
    std::set<std::string> loadedAtlases_;            // atlases whose frames are all present
    MissingFrameObserver missingObserver_;
};

} // namespace engine
