/*
 * Moves a node along an ellipse by working out each position afresh from a start angle. The start
 * step reads that angle from where the node stands and may shift the stored centre, so it has to
 * run before the first update. Since no position builds on the one before, rounding errors don't
 * add up from frame to frame.
 */
#include "scene/advance/OvalBy.h"

#include <cmath>
#include <new>

#include "engine/Node.h"

OvalBy* OvalBy::create(float duration, const OvalConfig& config, float degrees)
{
    OvalBy* action = new (std::nothrow) OvalBy();
    if (action && action->initWithDuration(duration, config, degrees)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool OvalBy::initWithDuration(float duration, const OvalConfig& config, float degrees)
{
    if (!engine::ActionInterval::initWithDuration(duration)) return false;
    degrees_ = degrees;
    center_ = config.centerPosition;
    radiusX_ = config.radiusX;
    radiusY_ = config.radiusY;
    return true;
}

OvalBy* OvalBy::clone() const
{
    // The copy takes the present centre, which an earlier startWithTarget may have shifted.
    OvalConfig config;
    config.centerPosition = center_;
    config.radiusX = radiusX_;
    config.radiusY = radiusY_;
    return create(duration_, config, degrees_);
}

void OvalBy::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    if (!target) return;
    const engine::Vec2 position = target->getPosition();
    const engine::Vec2 d(position.x - center_.x, position.y - center_.y);
    // A flat ellipse (no vertical radius) keeps the plain angle of the offset.
    const float scaledY = radiusY_ != 0.0f ? d.y * radiusX_ / radiusY_ : d.y;
    // Stretching y undoes the flattening: with radii 200 and 100, the offset (100, 86.6) becomes
    // (100, 173.2), which gives 60 degrees.
    startAngle_ = std::atan2(scaledY, d.x);
    const engine::Vec2 onEllipse(radiusX_ * std::cos(startAngle_) + center_.x,
                                 radiusY_ * std::sin(startAngle_) + center_.y);
    // Coordinates are cut to whole points, so differences within the same point leave the centre
    // alone.
    if (static_cast<long long>(onEllipse.x) != static_cast<long long>(position.x) ||
        static_cast<long long>(onEllipse.y) != static_cast<long long>(position.y)) {
        center_ = engine::Vec2(position.x - radiusX_ * std::cos(startAngle_),
                               position.y - radiusY_ * std::sin(startAngle_));
    }
}

void OvalBy::update(float t)
{
    if (!target_) return;
    const float angle = static_cast<float>(startAngle_ + (static_cast<double>(t) * degrees_ / 180.0) * 3.1416);
    target_->setPosition(engine::Vec2(radiusX_ * std::cos(angle) + center_.x, radiusY_ * std::sin(angle) + center_.y));
}
