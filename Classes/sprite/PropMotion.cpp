/*
 * Moves, fades, bobs, twinkles and animates a prop's pictures from elapsed time. Each helper keeps
 * its own clock, which advances only in step(), and writes to a node or sprite handed in by the
 * caller. Paths, fades and non-looping strips return true in the one step that ends them and then
 * stay idle until started again; the bob and the twinkle run on without end.
 */
#include "sprite/PropMotion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"

bool createTwoBezierPoint_dropGoods(const engine::Vec2& start, const engine::Vec2& end, engine::Vec2& c1,
                                    engine::Vec2& c2)
{
    // The control points sit above the start by three times the height difference. From (100, 300)
    // to (200, 200), top is 600 and a is 25, giving (125, 600) and (150, 600). At equal heights
    // top is the start's own y and the path is flat.
    const float top = static_cast<float>(start.y + (2.0 * std::fabs(start.y - end.y)) * 1.5);
    const float a = std::fabs(start.x - end.x) * 0.25f;
    // A fall (the end not above the start) spreads the points less than a rise.
    const float near = end.y <= start.y ? a : 2 * a;
    const float far = end.y <= start.y ? 2 * a : 3 * a;
    float x1 = start.x, x2 = start.x;
    if (start.x > end.x) {
        x1 = start.x - near;
        x2 = start.x - far;
    } else if (start.x < end.x) {
        x1 = start.x + near;
        x2 = start.x + far;
    }
    c1 = engine::Vec2(x1, top);
    c2 = engine::Vec2(x2, top);
    return true;
}

void PropPath::line(const engine::Vec2& from, const engine::Vec2& to, float seconds)
{
    from_ = from;
    to_ = to;
    seconds_ = seconds;
    elapsed_ = 0;
    curved_ = false;
    running_ = true;
}

void PropPath::bezier(const engine::Vec2& from, const engine::Vec2& c1, const engine::Vec2& c2, const engine::Vec2& to,
                      float seconds)
{
    // line() resets the clock and clears curved_, so the flag must be set after it.
    line(from, to, seconds);
    c1_ = c1;
    c2_ = c2;
    curved_ = true;
}

bool PropPath::step(engine::Node* node, float dt)
{
    if (!running_) return false;
    elapsed_ += dt;
    // A zero or negative duration finishes in the first step.
    const float t = seconds_ > 0 ? std::min(1.0f, elapsed_ / seconds_) : 1.0f;
    engine::Vec2 at;
    if (curved_) {
        const float u = 1 - t;
        // Cubic Bezier weights, which sum to 1. Halfway they are 1/8, 3/8, 3/8 and 1/8, so the
        // curve stays below the control points' height.
        const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        at = engine::Vec2(a * from_.x + b * c1_.x + c * c2_.x + d * to_.x, a * from_.y + b * c1_.y + c * c2_.y + d * to_.y);
    } else {
        at = engine::Vec2(from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t);
    }
    // Lands exactly on the target, free of rounding error.
    if (t >= 1) at = to_;
    if (node) node->setPosition(at);
    if (t < 1) return false;
    running_ = false;
    return true;
}

void PropFade::start(float seconds)
{
    seconds_ = seconds;
    elapsed_ = 0;
    running_ = true;
}

bool PropFade::step(engine::Sprite* sprite, float dt)
{
    if (!running_) return false;
    elapsed_ += dt;
    const float t = seconds_ > 0 ? std::min(1.0f, elapsed_ / seconds_) : 1.0f;
    // Adding 0.5 rounds to nearest: halfway gives 128, the end gives 0.
    if (sprite) sprite->setOpacity(static_cast<uint8_t>(255.0f * (1 - t) + 0.5f));
    if (t < 1) return false;
    running_ = false;
    return true;
}

void PropBob::step(engine::Sprite* icon, float dt)
{
    elapsed_ += dt;
    // After the first rise the cycle is two seconds long; keep the clock inside it.
    while (elapsed_ >= 3) elapsed_ -= 2;
    // Second one runs from kStartY to kLowY, second two up to kHighY, second three back to kLowY.
    // A clock of 3.25 wraps to 1.25, a quarter of the way up, so kStartY is not visited again.
    float from = kStartY, to = kLowY, t = elapsed_;
    if (elapsed_ >= 2) {
        from = kHighY;
        t = elapsed_ - 2;
    } else if (elapsed_ >= 1) {
        from = kLowY;
        to = kHighY;
        t = elapsed_ - 1;
    }
    if (icon) icon->setPosition(engine::Vec2(0, from + (to - from) * t));
}

void PropTwinkle::start(engine::Sprite* glint, float phase)
{
    elapsed_ = std::fmod(std::fabs(phase), kPeriod);
    // A zero step shows the right state at once instead of a frame late.
    step(glint, 0);
}

void PropTwinkle::step(engine::Sprite* glint, float dt)
{
    elapsed_ = std::fmod(elapsed_ + dt, kPeriod);
    if (!glint) return;
    const bool flashing = elapsed_ < kFlash;
    glint->setVisible(flashing);
    // Half a sine wave: the scale grows from 0 to kScale at mid-flash and shrinks back to 0.
    if (flashing) glint->setScale(kScale * std::sin(3.14159265f * elapsed_ / kFlash));
}

FrameStrip::~FrameStrip()
{
    for (int i = 0; i < count_; ++i) frames_[i]->release();
}

void FrameStrip::load(const char* format, int count, float perFrame, bool loop)
{
    for (int i = 0; i < count_; ++i) frames_[i]->release();
    count_ = 0;
    perFrame_ = perFrame;
    loop_ = loop;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (int k = 1; k <= count && count_ < kMaxFrames; ++k) {
        char name[40];
        std::snprintf(name, sizeof name, format, k);
        // Missing frames are skipped and the strip closes up, so count_ can be below count. Each
        // kept frame is retained here and released by the next load() or the destructor.
        if (engine::SpriteFrame* frame = cache->spriteFrameByName(name)) {
            frame->retain();
            frames_[count_++] = frame;
        }
    }
}

void FrameStrip::start(engine::Sprite* sprite, float offset)
{
    elapsed_ = 0;
    // No index matches -1, so the first step sets a picture even if frame 0 was showing before.
    shown_ = -1;
    running_ = true;
    step(sprite, offset);
}

bool FrameStrip::step(engine::Sprite* sprite, float dt)
{
    // An empty strip returns false every time, so it never reports an end.
    if (!running_ || count_ == 0) return false;
    elapsed_ += dt;
    const float length = seconds();
    bool ended = false;
    if (elapsed_ >= length) {
        if (loop_) {
            elapsed_ = std::fmod(elapsed_, length);
        } else {
            elapsed_ = length;
            running_ = false;
            ended = true;
        }
    }
    // At the end of a strip the division can reach count_, one past the last frame, hence the
    // limit.
    const int index = std::min(count_ - 1, static_cast<int>(elapsed_ / perFrame_));
    if (index != shown_ && sprite) {
        sprite->setDisplayFrame(frames_[index]);
        shown_ = index;
    }
    return ended;
}
