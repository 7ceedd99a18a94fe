// PropMotion: the small timed moves of a drop, stepped by its own update instead of engine
// actions: a straight or Bézier flight, a fade, the bobbing of goods over a box or gift and
// looping or play-once frame strips. They keep no heap storage, so a pooled drop's next life
// allocates nothing, and they stop with the battle's frame routine.
#pragma once

#include "engine/Geometry.h"

namespace engine {
class Node;
class Sprite;
class SpriteFrame;
}

// The two control points of a coin's flight from `start` to `end`: both rise to
// start.y + 3 |start.y - end.y|, spread along x toward the end. Always true.
bool createTwoBezierPoint_dropGoods(const engine::Vec2& start, const engine::Vec2& end, engine::Vec2& c1,
                                    engine::Vec2& c2);

// A flight of the node along a line or a cubic Bézier curve.
class PropPath {
public:
    void line(const engine::Vec2& from, const engine::Vec2& to, float seconds);
    void bezier(const engine::Vec2& from, const engine::Vec2& c1, const engine::Vec2& c2, const engine::Vec2& to,
                float seconds);
    void stop() { running_ = false; }
    bool running() const { return running_; }
    // Moves the node; true on the step that ends the flight (it is then at the end point).
    bool step(engine::Node* node, float dt);

private:
    engine::Vec2 from_, c1_, c2_, to_;
    float seconds_ = 0, elapsed_ = 0;
    bool curved_ = false, running_ = false;
};

// Opacity from 255 to 0.
class PropFade {
public:
    void start(float seconds);
    void stop() { running_ = false; }
    bool running() const { return running_; }
    // Sets the sprite's opacity; true on the step that ends the fade.
    bool step(engine::Sprite* sprite, float dt);

private:
    float seconds_ = 0, elapsed_ = 0;
    bool running_ = false;
};

// The goods icon rises from y 10 to 40 and 65 (a second each), then bobs between 40 and 65.
class PropBob {
public:
    static constexpr float kStartY = 10, kLowY = 40, kHighY = 65;
    void start() { elapsed_ = 0; }
    void step(engine::Sprite* icon, float dt);

private:
    float elapsed_ = 0;
};

// A glint flashing up every 1.6 s for 0.4 s (growing and shrinking), from a given phase so
// that drops lying side by side do not twinkle together.
class PropTwinkle {
public:
    static constexpr float kPeriod = 1.6f, kFlash = 0.4f, kScale = 0.9f;
    void start(engine::Sprite* glint, float phase);
    void step(engine::Sprite* glint, float dt);

private:
    float elapsed_ = 0;
};

// Frames named by a printf format with 1..count, each shown for `perFrame` seconds.
class FrameStrip {
public:
    static constexpr int kMaxFrames = 12;
    FrameStrip() = default;
    ~FrameStrip();
    FrameStrip(const FrameStrip&) = delete;
    FrameStrip& operator=(const FrameStrip&) = delete;
    // Missing frames are skipped (an empty strip shows nothing new).
    void load(const char* format, int count, float perFrame, bool loop);
    // From `offset` seconds into the strip (a looping strip wraps it).
    void start(engine::Sprite* sprite, float offset = 0);
    // True on the step that ends a play-once strip.
    bool step(engine::Sprite* sprite, float dt);
    int count() const { return count_; }
    float seconds() const { return perFrame_ * static_cast<float>(count_); }

private:
    engine::SpriteFrame* frames_[kMaxFrames] = {};  // retained
    int count_ = 0;
    int shown_ = -1;
    float perFrame_ = 0.1f, elapsed_ = 0;
    bool loop_ = true, running_ = false;
};
