// MigAnimationLoader: reads an animation file (.dat or .xml form) into the shared template
// cache once per run, and fills a player node from the cached template. Built for one node
// creation and dropped afterwards.
#pragma once

#include <cstdio>
#include <string>

#include "engine/Geometry.h"
#include "extension/animation/XmlResolver.h"

class AnimationCache;
class FrameCache;
class MigSpriteNode;
class ModuleCache;
class SpriteCache;

// The texture file named by metadata/textureFileName of an atlas plist; empty when the
// list or its metadata is missing.
std::string getTextureNameFromPlist(const std::string& plistPath);

class MigAnimationLoader : public XmlResolverListener {
public:
    // Where the .xml walk stands.
    enum ParseState {
        kStateNone = 0,
        kStateAnimation = 1,
        kStateSprite = 2,
        kStateFrame = 3,
        kStateModule = 4,
        kStateRedRect = 5,
        kStateGreenRect = 6,
    };

    explicit MigAnimationLoader(const char* prefix);
    ~MigAnimationLoader() override;

    // Load the file through the cache (.xml form / .dat form) and, when a node is given,
    // fill it from the template. Always true: a file that cannot be read gives one log line
    // and a node with nothing (or what could be read) to play.
    virtual bool load(MigSpriteNode* node, const char* file, const char* plist, bool batch);
    virtual bool loadBin(MigSpriteNode* node, const char* file, const char* plist, bool batch);

    void onResolveElement(const char* name) override;
    void onResolveElementEnd(const char* name) override;
    void onResolveAttribute(const char* name, const char* value) override;
    virtual void onResolveAnimationAttribute(const char* name, const char* value);
    virtual void onResolveSpriteAttribute(const char* name, const char* value);
    virtual void onResolveFrameAttribute(const char* name, const char* value);
    virtual void onResolveModuleAttribute(const char* name, const char* value);
    virtual void onResolveRectRedAttribute(const char* name, const char* value);
    virtual void onResolveRectGreenAttribute(const char* name, const char* value);

    // Reads the .dat sequence from an open stream into `into` (clips are appended). False
    // when the bytes ended early or more bytes follow the last clip; `into` then holds what
    // could be read. Never allocates for a count or length the file cannot back.
    static bool readBinStream(FILE* stream, AnimationCache* into);

    const std::string& getPathPrefix() const { return pathPrefix_; }
    int getParseState() const { return parseState_; }

private:
    void onResolveRectAttribute(const char* name, const char* value);
    void finishRect(bool red);
    void fillNode(MigSpriteNode* node, const std::string& animationPath, bool batch);
    AnimationCache* beginTemplate(const std::string& animationPath, const std::string& plistPath);

    std::string pathPrefix_;
    int parseState_ = kStateNone;
    AnimationCache* openAnimation_ = nullptr;  // retained while parsing
    SpriteCache* openSprite_ = nullptr;        // weak: owned by openAnimation_
    FrameCache* openFrame_ = nullptr;          // weak: owned by openSprite_
    ModuleCache* openModule_ = nullptr;        // weak: owned by openFrame_
    engine::Rect pendingRect_;
};
