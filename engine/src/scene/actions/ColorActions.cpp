// FadeTo, FadeIn, FadeOut and TintTo: interval actions on the colour interface of a node.
// The interface is looked up once when the action starts; a target without it is left
// unchanged (plain nodes and layers have no opacity of their own).
#include "engine/ActionInterval.h"

#include "ActionCreate.h"
#include "engine/Node.h"
#include "engine/RGBAProtocol.h"

#include <cmath>

namespace engine {

namespace {
// Linear step between two channel values, rounded and kept inside 0..255 (an overshooting
// ease may ask for a little more than the end).
uint8_t mixChannel(uint8_t from, uint8_t to, float t)
{
    const float value = std::round(from + (float(to) - float(from)) * t);
    if (value <= 0.0f) return 0;
    if (value >= 255.0f) return 255;
    return static_cast<uint8_t>(value);
}
} // namespace

// ---- FadeTo ----

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    return createAction<FadeTo>([&](FadeTo& a) { return a.initWithDuration(duration, opacity); });
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity)
{
    if (!ActionInterval::initWithDuration(duration)) return false;
    toOpacity_ = opacity;
    return true;
}

FadeTo* FadeTo::clone() const
{
    return FadeTo::create(getDuration(), toOpacity_);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    rgba_ = dynamic_cast<RGBAProtocol*>(target);
    if (rgba_) fromOpacity_ = rgba_->getOpacity();
}

void FadeTo::update(float t)
{
    if (rgba_) rgba_->setOpacity(mixChannel(fromOpacity_, toOpacity_, t));
}

void FadeTo::stop()
{
    rgba_ = nullptr;
    ActionInterval::stop();
}

// ---- FadeIn / FadeOut ----

FadeIn* FadeIn::create(float duration)
{
    return createAction<FadeIn>([&](FadeIn& a) { return a.initWithDuration(duration, 255); });
}

FadeIn* FadeIn::clone() const
{
    return FadeIn::create(getDuration());
}

FadeTo* FadeIn::reverse() const
{
    return FadeOut::create(getDuration());
}

FadeOut* FadeOut::create(float duration)
{
    return createAction<FadeOut>([&](FadeOut& a) { return a.initWithDuration(duration, 0); });
}

FadeOut* FadeOut::clone() const
{
    return FadeOut::create(getDuration());
}

FadeTo* FadeOut::reverse() const
{
    return FadeIn::create(getDuration());
}

// ---- TintTo ----

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    return createAction<TintTo>(
        [&](TintTo& a) { return a.initWithDuration(duration, Color3B(red, green, blue)); });
}

bool TintTo::initWithDuration(float duration, const Color3B& color)
{
    if (!ActionInterval::initWithDuration(duration)) return false;
    to_ = color;
    return true;
}

TintTo* TintTo::clone() const
{
    return TintTo::create(getDuration(), to_.r, to_.g, to_.b);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    rgba_ = dynamic_cast<RGBAProtocol*>(target);
    if (rgba_) from_ = rgba_->getColor();
}

void TintTo::update(float t)
{
    if (!rgba_) return;
    rgba_->setColor(Color3B(mixChannel(from_.r, to_.r, t), mixChannel(from_.g, to_.g, t),
                            mixChannel(from_.b, to_.b, t)));
}

void TintTo::stop()
{
    rgba_ = nullptr;
    ActionInterval::stop();
}

} // namespace engine
