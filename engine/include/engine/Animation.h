// Animation: a list of sprite frames, each shown for a number of time units, with the
// length of one unit (delay per unit) and a loop count. Animate plays it on a sprite.
// The animation retains its frames, so they count as used while it lives.
#pragma once

#include "engine/Ref.h"

#include <string>
#include <vector>

namespace engine {

class SpriteFrame;

class Animation : public Ref {
public:
    struct Frame {
        SpriteFrame* spriteFrame = nullptr;  // retained by the animation
        float delayUnits = 1.0f;
    };

    static Animation* create();
    // Each frame lasts one unit of `delayPerUnit` seconds.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops = 1);
    ~Animation() override;

    // A null frame is refused (logged).
    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1.0f);
    // The frame of that name from the sprite-frame cache; a missing name is logged
    // ("Animation: no sprite frame named <name>") and skipped.
    void addSpriteFrameWithName(const std::string& name, float delayUnits = 1.0f);
    // The whole picture of a file as one frame (logged and skipped when missing).
    void addSpriteFrameWithFileName(const std::string& file, float delayUnits = 1.0f);

    const std::vector<Frame>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    unsigned int getLoops() const { return loops_; }
    void setLoops(unsigned int loops) { loops_ = loops; }
    // Show the sprite's frame from before the start when the animation stops.
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    float getTotalDelayUnits() const { return totalDelayUnits_; }
    // One pass: total units x delay per unit (seconds).
    float getDuration() const { return totalDelayUnits_ * delayPerUnit_; }

private:
    Animation() = default;

    std::vector<Frame> frames_;
    float delayPerUnit_ = 0.0f;
    float totalDelayUnits_ = 0.0f;
    unsigned int loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace engine
