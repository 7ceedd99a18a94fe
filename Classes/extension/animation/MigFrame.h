// MigFrame: one frame of a playing clip: hold time in time units, key-frame flag, attack
// (red) and body (green) boxes in node space, and the prepared sprites it shows.
#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
}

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

    // Retains the sprite; sprites are drawn in the order they were added.
    void addModuleSprite(engine::Sprite* sprite);
    const std::vector<engine::Sprite*>& getAllModuleSprite() const { return moduleSprites_; }

private:
    int duration_ = 1;
    int flag_ = 0;
    engine::Rect rectRed_;
    engine::Rect rectGreen_;
    std::vector<engine::Sprite*> moduleSprites_;  // retained
};
