// MoveTo, ScaleTo, RotateTo and BezierTo: interval actions on a node's placement.
#include "engine/ActionInterval.h"

#include "ActionCreate.h"
#include "engine/Node.h"

#include <cmath>

namespace engine {

// ---- MoveTo ----

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return createAction<MoveTo>([&](MoveTo& a) { return a.initWithDuration(duration, position); });
}

bool MoveTo::initWithDuration(float duration, const Vec2& position)
{
    // The base takes the duration first; if it refuses, the end position is not stored and
    // creation fails.
    if (!ActionInterval::initWithDuration(duration)) return false;
    endPosition_ = position;
    return true;
}

MoveTo* MoveTo::clone() const
{
    // Only the duration and the end are passed on. Start and delta belong to a run and are taken
    // again when the copy starts.
    return MoveTo::create(getDuration(), endPosition_);
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at the start of the run, not at creation, so inside a sequence the move begins where
    // the previous child left the node.
    startPosition_ = target->getPosition();
    delta_ = endPosition_ - startPosition_;
}

void MoveTo::update(float t)
{
    // The end is set exactly rather than as start + delta, which may round off.
    if (t == 1.0f) getTarget()->setPosition(endPosition_);
    else getTarget()->setPosition(startPosition_ + delta_ * t);
}

// ---- ScaleTo ----

ScaleTo* ScaleTo::create(float duration, float scale)
{
    // One factor serves both axes.
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return createAction<ScaleTo>([&](ScaleTo& a) { return a.initWithDuration(duration, scaleX, scaleY); });
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY)
{
    if (!ActionInterval::initWithDuration(duration)) return false;
    endScaleX_ = scaleX;
    endScaleY_ = scaleY;
    return true;
}

ScaleTo* ScaleTo::clone() const
{
    return ScaleTo::create(getDuration(), endScaleX_, endScaleY_);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startScaleX_ = target->getScaleX();
    startScaleY_ = target->getScaleY();
    // Differences are fixed once per run: from scale 1 to 3 the delta is 2, and t = 0.25 gives
    // 1.5.
    deltaX_ = endScaleX_ - startScaleX_;
    deltaY_ = endScaleY_ - startScaleY_;
}

void ScaleTo::update(float t)
{
    Node* target = getTarget();
    // The exact end is set here for the same reason as in MoveTo; other fractions, including those
    // beyond 1, go through the linear formula.
    if (t == 1.0f) {
        target->setScaleX(endScaleX_);
        target->setScaleY(endScaleY_);
    } else {
        target->setScaleX(startScaleX_ + deltaX_ * t);
        target->setScaleY(startScaleY_ + deltaY_ * t);
    }
}

// ---- RotateTo ----

RotateTo* RotateTo::create(float duration, float degrees)
{
    return createAction<RotateTo>([&](RotateTo& a) { return a.initWithDuration(duration, degrees); });
}

bool RotateTo::initWithDuration(float duration, float degrees)
{
    if (!ActionInterval::initWithDuration(duration)) return false;
    endAngle_ = degrees;
    return true;
}

RotateTo* RotateTo::clone() const
{
    return RotateTo::create(getDuration(), endAngle_);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // One turn: [0, 360). The end angle is kept as given, so "to 360" from 180 ends at 360.
    startAngle_ = std::fmod(target->getRotation(), 360.0f);
    // fmod keeps the sign of its first operand, so a rotation of -90 stays -90 and becomes 270
    // here.
    if (startAngle_ < 0.0f) startAngle_ += 360.0f;
    diffAngle_ = endAngle_ - startAngle_;
    // Shortest way, in (-180, 180]: exactly half a turn goes the positive (clockwise) way.
    diffAngle_ = std::fmod(diffAngle_, 360.0f);
    // From 10 to 350 the difference is 340, which turns into -20: a short way back instead of
    // nearly a full turn.
    if (diffAngle_ > 180.0f) diffAngle_ -= 360.0f;
    // From 350 to 10 the difference is -340, which turns into 20. From 270 to 90 it is exactly
    // -180 and becomes 180.
    if (diffAngle_ <= -180.0f) diffAngle_ += 360.0f;
}

void RotateTo::update(float t)
{
    // The last angle equals the wanted one up to whole turns: from 350 to 10 the node finishes at
    // 370, which looks the same. Setting endAngle_ directly would make the last frame jump in
    // value.
    getTarget()->setRotation(startAngle_ + diffAngle_ * t);
}

// ---- BezierTo ----

BezierTo* BezierTo::create(float duration, const BezierConfig& config)
{
    return createAction<BezierTo>([&](BezierTo& a) { return a.initWithDuration(duration, config); });
}

bool BezierTo::initWithDuration(float duration, const BezierConfig& config)
{
    if (!ActionInterval::initWithDuration(duration)) return false;
    config_ = config;
    return true;
}

BezierTo* BezierTo::clone() const
{
    return BezierTo::create(getDuration(), config_);
}

void BezierTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Only the first point of the curve comes from the node. The control points and the end are
    // used as given, in the same space as the node's position, not relative to this start.
    startPosition_ = target->getPosition();
}

namespace {
// Cubic Bernstein form of one coordinate.
float cubicBezier(float a, float b, float c, float d, float t)
{
    const float u = 1.0f - t;
    // The four weights add up to 1. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, so the curve is
    // drawn towards b and c but touches only a and d for certain.
    return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}
} // namespace

void BezierTo::update(float t)
{
    // At the end the configured point is set as it is, free of rounding from the polynomial.
    if (t == 1.0f) {
        getTarget()->setPosition(config_.endPosition);
        return;
    }
    const Vec2& c1 = config_.controlPoint_1;
    const Vec2& c2 = config_.controlPoint_2;
    const Vec2& end = config_.endPosition;
    getTarget()->setPosition(Vec2(cubicBezier(startPosition_.x, c1.x, c2.x, end.x, t),
                                  cubicBezier(startPosition_.y, c1.y, c2.y, end.y, t)));
}

} // namespace engine
