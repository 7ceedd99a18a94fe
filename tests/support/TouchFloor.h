// For tests of touch handling: a layer far below everything (priority 100) that takes and
// counts every touch that reaches it, so a test sees what got past the screens above.
#pragma once

#include "engine/Layer.h"

namespace testsupport {

class TouchFloor : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(TouchFloor)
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
