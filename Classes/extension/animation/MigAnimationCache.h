// MigAnimationCache: the process-wide cache of parsed animation templates, keyed by full
// animation path, and the instantiation of a template into a player node: the node gets
// the template's shared clips (built on first use, kept while any node plays them).
#pragma once

#include <string>
#include <vector>

#include "extension/animation/MigAnimationRecords.h"

class MigClipSet;
class MigFrame;
class MigSprite;
class MigSpriteNode;

class MigAnimationCache {
public:
    static MigAnimationCache* getShared();
    // Empties the cache (unloading the atlases' frames) and destroys it; a later
    // getShared() starts a fresh one. Called once when the application ends.
    static void purgeAll();

    // First record whose full path equals `path` exactly; null when none.
    AnimationCache* getAnimationCache(const std::string& path) const;
    // Appends the record and takes a reference.
    void addAnimationCache(AnimationCache* record);
    // Removes the first record with that key; its atlas stays loaded.
    void removeAnimationCache(const std::string& path);
    // Removes every record and unloads every frame that came from each record's atlas.
    void removeAllCache();
    const std::vector<AnimationCache*>& getAnimations() const { return animations_; }

    // Instantiation. False when there is no template for the path (logged).
    bool createAnimationFromCache(MigSpriteNode* node, const std::string& path, bool batch);
    // The clips of a template with the atlas's images (autoreleased; the record knows it
    // while it lives). Modules whose image the atlas lacks are left out and counted.
    MigClipSet* createClipSet(AnimationCache* record);
    void createFrameFromCache(MigClipSet* clips, MigSprite* migSprite, FrameCache* frameCache);

private:
    MigAnimationCache() = default;
    ~MigAnimationCache();

    std::vector<AnimationCache*> animations_;  // retained, in order of loading
};
