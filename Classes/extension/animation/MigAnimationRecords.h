// The parsed template of one animation file, shared by every node built from it: the
// animation with its clips, each clip's frames and each frame's placed images (modules).
// Rectangles are already in y-up node space.
#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

class MigClipSet;

// One image of a frame, as the editor placed it (top-left corner, y down).
class ModuleCache : public engine::Ref {
public:
    ENGINE_CREATE_FUNC(ModuleCache)
    bool init() { return true; }

    std::string name;  // sprite-frame name in the atlas
    int x = 0;
    int y = 0;
    int flip = 0;
    int rotate = 0;
};

// One frame: hold time, key-frame flag, attack (red) and body (green) boxes, its images.
class FrameCache : public engine::Ref {
public:
    ENGINE_CREATE_FUNC(FrameCache)
    bool init() { return true; }
    ~FrameCache() override;
    void addModule(ModuleCache* module);  // retains

    int flag = 0;
    int duration = 1;
    engine::Rect rectRed;
    engine::Rect rectGreen;
    std::vector<ModuleCache*> modules;  // retained, drawing order
};

// One clip: the name it is played under and its frames in play order.
class SpriteCache : public engine::Ref {
public:
    ENGINE_CREATE_FUNC(SpriteCache)
    bool init() { return true; }
    ~SpriteCache() override;
    void addFrame(FrameCache* frame);  // retains

    std::string name;
    std::vector<FrameCache*> frames;  // retained
};

// One loaded file: its animation name, the three full paths and the clips in file order.
class AnimationCache : public engine::Ref {
public:
    ENGINE_CREATE_FUNC(AnimationCache)
    bool init() { return true; }
    ~AnimationCache() override;
    void addSprite(SpriteCache* sprite);  // retains

    std::string name;
    std::string xmlName;  // full animation path: the cache key
    std::string plistName;
    std::string textureName;
    std::vector<SpriteCache*> sprites;  // retained
    // The clips the nodes of this template share, while any node lives (weak).
    MigClipSet* clipSet = nullptr;
};

// Editor rectangle (top-left corner, y down) to node space (y up): (x, -y - h, w, h).
inline engine::Rect editorRectToNode(float x, float y, float width, float height)
{
    return engine::Rect(x, -y - height, width, height);
}
