// MigSprite: one playable clip: its name, frames and the table of frame starts (in time
// units) that maps a time into the frame on show. Every node of one template plays the
// same clip objects; nothing in a clip changes while nodes play it.
#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"

class MigFrame;

class MigSprite : public engine::Ref {
public:
    static MigSprite* create();
    static MigSprite* create(const std::string& name);
    ~MigSprite() override;

    virtual bool init() { return true; }
    virtual const std::string& getName() const { return name_; }
    virtual void setName(const std::string& name) { name_ = name; }

    // Retains the frame. Call refreshFrameInfo() once all frames are added.
    void addFrame(MigFrame* frame);
    const std::vector<MigFrame*>& getAllFrames() const { return frames_; }
    int getFrameCount() const { return frameCount_; }
    float getTotalDelayUnits() const { return static_cast<float>(totalDelayUnits_); }
    // Entry i = sum of the durations of frames 0 .. i-1; the last entry is the total.
    const std::vector<int>& getFrameStarts() const { return frameStarts_; }
    // The most images any one frame shows: the module sprites a node needs for this clip.
    int getMostModules() const { return mostModules_; }
    // Recomputes the frame count, the start table, the total and the most images per
    // frame from the frames.
    void refreshFrameInfo();

    // The first frame i with start[i] <= units < start[i + 1]; null when none (zero-length
    // frames are never chosen).
    MigFrame* frameAtUnits(float units) const;

private:
    std::string name_;
    int frameCount_ = 0;
    int totalDelayUnits_ = 0;
    int mostModules_ = 0;
    std::vector<int> frameStarts_{0};
    std::vector<MigFrame*> frames_;  // retained
};
