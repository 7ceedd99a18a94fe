// For tests of touch handling: a layer far below everything (priority 100 unless told) that
// takes and counts every touch that reaches it, so a test sees what got past the screens above.
#pragma once

#include "engine/Layer.h"

namespace testsupport {

class TouchFloor : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(TouchFloor)
    // A floor at another priority (before it enters the scene).
    static TouchFloor* createAt(int priority)
    {
        TouchFloor* floor = create();
        if (floor) floor->setTouchPriority(priority);
        return floor;
    }
    int began = 0;
    bool init() override
    {
        if (!engine::Layer::init()) return false;
        setTouchPriority(100);
        setTouchEnabled(true);
        return true;
    }
    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return ++began, true; }
};

} // namespace testsupport
