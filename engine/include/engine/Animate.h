// Animate: the action that plays an Animation on a sprite: over loops x the animation's
// duration it sets the sprite's frame whenever a frame's start time is reached. Targets
// that are not sprites are left unchanged.
#pragma once

#include "engine/ActionInterval.h"

#include <vector>

namespace engine {

class Animation;
class SpriteFrame;

class Animate : public ActionInterval {
public:
    // Null (logged) for a null or empty animation.
    static Animate* create(Animation* animation);
    ~Animate() override;
    bool initWithAnimation(Animation* animation);

    Animation* getAnimation() const { return animation_; }

    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Animate() = default;

    Animation* animation_ = nullptr;      // retained
    SpriteFrame* originalFrame_ = nullptr;  // retained while running, when restoring
    std::vector<float> splitTimes_;       // start of each frame as a fraction of one pass
    int nextFrame_ = 0;
    unsigned int executedLoops_ = 0;
};

} // namespace engine
