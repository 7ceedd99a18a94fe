// Steady action steps allocate nothing: this test program counts its allocations around the
// action manager's per-frame update.
#include "ActionTestSupport.h"
#include "AllocationCounter.h"

#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"

using namespace engine;
using actions_test::RunningScene;

namespace {

class ActionAllocation : public RunningScene {};

// Runs the actions of 50 nodes through a warm-up, then compares the allocation counter before and
// after 600 more updates. Calling the manager directly keeps the rest of a frame's work out of the
// count.
TEST_F(ActionAllocation, SteadyStepsOfEveryKindOfActionAllocateNothing)
{
    int calls = 0;
    for (int i = 0; i < 50; ++i) {
        NodeRGBA* node = addNode();
        // One pass of this sequence lasts 2.35 s and makes seven call-backs: one CallFunc, one
        // CallFuncN and five from the inner Repeat.
        node->runAction(RepeatForever::create(Sequence::create(
            {MoveTo::create(0.3f, Vec2(float(i), 10)), ScaleTo::create(0.2f, 1.5f, 0.5f),
             RotateTo::create(0.4f, 180.0f), FadeOut::create(0.1f), FadeIn::create(0.1f),
             TintTo::create(0.1f, 10, 20, 30), Place::create(Vec2(1, 2)), Hide::create(), Show::create(),
             CallFunc::create([&calls] { ++calls; }),
             CallFuncN::create([&calls](Node*) { ++calls; }), DelayTime::create(0.05f),
             EaseBackOut::create(MoveTo::create(0.2f, Vec2(3, 4))),
             EaseExponentialIn::create(MoveTo::create(0.2f, Vec2(5, 6))),
             EaseExponentialOut::create(FadeTo::create(0.2f, 9)),
             EaseSineOut::create(RotateTo::create(0.2f, 30.0f)),
             Repeat::create(Sequence::create(DelayTime::create(0.02f), CallFunc::create([&calls] { ++calls; })), 5),
             BezierTo::create(0.2f, BezierConfig{Vec2(1, 1), Vec2(2, 3), Vec2(4, 5)})})));
        // The spawn lasts 0.5 s, the longer of 0.5 s for the turn and 4 x 0.1 s for the scaling.
        node->runAction(RepeatForever::create(
            Spawn::create(RotateTo::create(0.5f, 90.0f), Repeat::create(ScaleTo::create(0.1f, 2.0f), 4))));
    }
    ActionManager* manager = director_->getActionManager();
    for (int i = 0; i < 60; ++i) manager->update(1.0f / 60.0f);  // warm-up: first steps

    const int before = calls;
    const uint64_t allocationsBefore = testsupport::allocationCount();
    // 600 steps of 1/60 s make 10 s, over four passes of the 2.35 s sequence, so starts, ends and
    // restarts of its children are counted too.
    for (int i = 0; i < 600; ++i) manager->update(1.0f / 60.0f);
    EXPECT_EQ(testsupport::allocationCount() - allocationsBefore, 0u);
    EXPECT_GT(calls, before);  // the call-backs really ran while counting
}

} // namespace
