// OvalBy: a timed action that moves its node along an ellipse by a given angle (degrees,
// positive counter-clockwise), starting from the node's own angle on the ellipse.
#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"

struct OvalConfig {
    engine::Vec2 centerPosition;
    float radiusX = 0.0f;  // horizontal semi-axis
    float radiusY = 0.0f;  // vertical semi-axis
};

class OvalBy : public engine::ActionInterval {
public:
    static OvalBy* create(float duration, const OvalConfig& config, float degrees);
    bool initWithDuration(float duration, const OvalConfig& config, float degrees);

    OvalBy* clone() const override;
    // A node standing off the ellipse moves the ellipse so that it passes through the node.
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

    float getStartAngle() const { return startAngle_; }
    const engine::Vec2& getCenter() const { return center_; }

private:
    float startAngle_ = 0.0f;  // radians
    float degrees_ = 0.0f;
    engine::Vec2 center_;
    float radiusX_ = 0.0f;
    float radiusY_ = 0.0f;
};
