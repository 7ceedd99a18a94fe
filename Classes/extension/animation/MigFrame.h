// MigFrame: one frame of a clip as nodes play it: hold time in time units, key-frame flag,
// attack (red) and body (green) boxes in node space, and the images it shows, each with
// where and how it is drawn. Frames belong to the clips that every node of one template
// shares; each node draws them with sprites of its own.
#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {
class SpriteFrame;
}

// One image of a frame: the atlas frame and the placement a module sprite takes to show it.
struct MigModule {
    engine::SpriteFrame* image = nullptr;  // retained by the frame
    engine::Vec2 position;                 // centre, node space
    float rotation = 0.0f;                 // degrees clockwise
    float scaleX = 1.0f;                   // -1 mirrors
    float scaleY = 1.0f;
};

class MigFrame : public engine::Ref {
public:
    static MigFrame* create();
    ~MigFrame() override;

    virtual bool init() { return true; }
    virtual int getDuration() const { return duration_; }
    virtual void setDuration(int duration) { duration_ = duration; }
    virtual int getFlag() const { return flag_; }
    virtual void setFlag(int flag) { flag_ = flag; }
    virtual const engine::Rect& getRectRed() const { return rectRed_; }
    virtual void setRectRed(const engine::Rect& rect) { rectRed_ = rect; }
    virtual const engine::Rect& getRectGreen() const { return rectGreen_; }
    virtual void setRectGreen(const engine::Rect& rect) { rectGreen_ = rect; }

    // Retains the image (null is ignored); images are drawn in the order they were added.
    void addModule(const MigModule& module);
    const std::vector<MigModule>& getModules() const { return modules_; }

private:
    int duration_ = 1;
    int flag_ = 0;
    engine::Rect rectRed_;
    engine::Rect rectGreen_;
    std::vector<MigModule> modules_;
};
