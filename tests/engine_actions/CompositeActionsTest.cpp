// Sequences of instant actions, nested and huge repeats, and the endless clockwise spin.
#include "ActionTestSupport.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"

#include <cmath>

using namespace engine;
using actions_test::ProbeAction;
using actions_test::ProbeLog;
using actions_test::RunningScene;
using actions_test::Trace;

namespace {

// The call-back holds the trace by reference and the name as a bare pointer. The trace must
// therefore outlive the action, and names are passed as string literals.
CallFunc* note(Trace& trace, const char* name)
{
    return CallFunc::create([&trace, name] { trace.push_back(name); });
}

class CompositeActions : public RunningScene {};

// Sequences of call-backs and delays, stepped finely or by one frame that jumps over all.
TEST_F(CompositeActions, InstantActionsInSequencesFireOnceInOrder)
{
    struct Case {
        const char* name;
        float frameTime;
        int frames;
    };
    // The whole sequence lasts 0.5 + 0.25 + 0.25 = 1 s. A new action's first frame counts as time
    // 0, so twelve fine frames reach 1.375 s. The long case needs two frames: one at 0, then one
    // of 10 s that jumps over everything.
    const Case steppings[] = {{"fine frames", 0.125f, 12}, {"one long frame", 10.0f, 2}};
    for (const Case& stepping : steppings) {
        SCOPED_TRACE(stepping.name);
        Trace trace;
        Node* node = addNode();
        node->runAction(Sequence::create(
            {note(trace, "a"), note(trace, "b"), DelayTime::create(0.5f), note(trace, "c"),
             Sequence::create(note(trace, "d"), DelayTime::create(0.25f), note(trace, "e")),
             Spawn::create(note(trace, "f"), DelayTime::create(0.25f)), note(trace, "g"),
             Repeat::create(note(trace, "h"), 2)}));
        frames(stepping.frames, stepping.frameTime);
        EXPECT_EQ(trace, (Trace{"a", "b", "c", "d", "e", "f", "g", "h", "h"}));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0);
        node->removeFromParentAndCleanup(true);
    }
}

TEST_F(CompositeActions, CallBacksFireOnTheFrameTheirTimeIsReached)
{
    Trace trace;
    Node* node = addNode();
    node->runAction(Sequence::create(note(trace, "start"), DelayTime::create(0.25f),
                                     note(trace, "quarter"), DelayTime::create(0.25f),
                                     note(trace, "half")));
    // Steps of 0.125 s are exact in binary, so 0.25 and 0.5 are hit exactly, with no rounding that
    // could push a call-back to the next frame.
    frame();  // t = 0
    EXPECT_EQ(trace, (Trace{"start"}));
    frame();  // 0.125
    EXPECT_EQ(trace.size(), 1u);
    frame();  // 0.25
    EXPECT_EQ(trace, (Trace{"start", "quarter"}));
    frames(2);  // 0.5
    EXPECT_EQ(trace, (Trace{"start", "quarter", "half"}));
}

TEST_F(CompositeActions, NestedRepeatsFireEveryInnerLoop)
{
    // One step that divides the 0.25 s delay evenly, one that does not, and one that covers the
    // whole action at once.
    const float frameTimes[] = {0.125f, 0.3f, 100.0f};
    for (float dt : frameTimes) {
        SCOPED_TRACE(dt);
        int outer = 0, inner = 0;
        Node* node = addNode();
        node->runAction(Repeat::create(
            Sequence::create(CallFunc::create([&] { ++outer; }),
                             Repeat::create(Sequence::create(DelayTime::create(0.25f),
                                                             CallFunc::create([&] { ++inner; })),
                                            3)),
            2));
        // The action lasts 2 x 3 x 0.25 = 1.5 s. At 0.125 s that is 12 frames plus 2: one for the
        // starting frame that counts 0, one spare for rounding.
        frames(int(std::ceil(1.5f / dt)) + 2, dt);
        EXPECT_EQ(outer, 2);
        EXPECT_EQ(inner, 6);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0);
        node->removeFromParentAndCleanup(true);
    }
}

TEST_F(CompositeActions, RepeatForeverCarriesLeftOverTimeIntoTheNextLoop)
{
    int fired = 0;
    Node* node = addNode();
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++fired; }))));
    frame();           // t = 0
    frames(3, 0.1f);   // 0.3 s: one loop
    EXPECT_EQ(fired, 1);
    // 1.3 / 0.25 = 5.2, so five loops are complete. This frame alone must run four of them.
    frame(1.0f);       // 1.3 s: five loops in all, one long frame covering four
    EXPECT_EQ(fired, 5);
    // The sixth loop is due at 1.5 s only if left-over time is kept. Losing the 0.05 s left at 0.3
    // s would leave 1.45 s and five loops.
    frames(2, 0.1f);   // 1.5 s: six
    EXPECT_EQ(fired, 6);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    stopEverything();
}

// A million frames of 0.1 s on a repeat of 2147483647 loops of 0.5 s: loops are counted,
// not derived from a float fraction of the whole (which would drift by about 1 %).
TEST_F(CompositeActions, RepeatWithTheLargestCountKeepsExactTime)
{
    ProbeLog probe;
    int fired = 0;
    Node* node = addNode();
    Repeat* repeat = Repeat::create(
        Sequence::create(ProbeAction::create(0.5f, &probe), CallFunc::create([&] { ++fired; })),
        2147483647u);
    node->runAction(repeat);
    // Driving the manager directly skips the rest of the main loop, so the autorelease pool is
    // drained by hand after the steps.
    ActionManager* manager = director_->getActionManager();
    const int steps = 1000000;
    for (int i = 0; i < steps; ++i) manager->update(0.1f);
    AutoreleasePool::shared().drain();

    // 999999 steps of 0.1f are about 99999.90 s, or 199999.80 loops: 199999 finished and the
    // current one about 0.80 done.
    const double seconds = double(steps - 1) * double(0.1f);  // the first step counts 0
    const double loops = seconds / 0.5;
    EXPECT_EQ(fired, int(std::floor(loops)));
    EXPECT_EQ(repeat->getLoopsDone(), unsigned(std::floor(loops)));
    EXPECT_NEAR(probe.updates.back(), loops - std::floor(loops), 1e-4);
    // The loop in progress has started but not yet fired its call-back, hence one more start than
    // calls.
    EXPECT_EQ(probe.starts, fired + 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    EXPECT_FALSE(repeat->isDone());
    // The repeat is still running and its probe writes to a log on this test's stack, so it must
    // be stopped before that log goes away.
    stopEverything();
}

TEST_F(CompositeActions, RepeatEndsAfterItsLastLoop)
{
    ProbeLog probe;
    Node* node = addNode();
    node->runAction(Repeat::create(ProbeAction::create(0.25f, &probe), 3));
    // The first frame counts 0, so six frames give 5 x 0.125 s, which is inside the third loop
    // (0.5 to 0.75 s).
    frames(6);  // 0.625 s
    EXPECT_EQ(probe.starts, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    frame();  // 0.75 s
    EXPECT_EQ(probe.starts, 3);
    EXPECT_EQ(probe.stops, 3);
    // Compared exactly: the last loop has to finish on 1, not merely close to it.
    EXPECT_EQ(probe.updates.back(), 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

// "Rotate to 180 in 5 s, then to 360 in 5 s, repeated" turns clockwise without a stop.
TEST_F(CompositeActions, RotateToPairSpinsContinuouslyClockwise)
{
    Node* node = addNode();
    node->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(5.0f, 180.0f), RotateTo::create(5.0f, 360.0f))));
    frame();
    float previous = node->getRotation();
    for (int i = 1; i <= 240; ++i) {  // 30 s, three full turns
        frame();
        // The angle may jump at a loop's end, so the difference is wrapped. From 358 to 2.5:
        // -355.5 + 540 = 184.5, minus 180 gives a turn of 4.5.
        const float now = node->getRotation();
        // The turn of this frame, brought into (-180, 180].
        float turn = std::fmod(now - previous + 540.0f, 360.0f) - 180.0f;
        // 36 degrees a second for 0.125 s is 4.5 degrees a frame. A pause or a backward turn at
        // either joint breaks this, and the assert ends the test at the first bad frame.
        ASSERT_NEAR(turn, 180.0f / 5.0f * 0.125f, 1e-3f) << "frame " << i << " at " << now;
        previous = now;
    }
    EXPECT_NEAR(std::fmod(node->getRotation(), 360.0f), 0.0f, 1e-3f);
}

TEST_F(CompositeActions, SpawnEndsShorterChildrenOnTheirOwnTime)
{
    ProbeLog shortProbe, longProbe;
    Node* node = addNode();
    node->runAction(Spawn::create(ProbeAction::create(0.25f, &shortProbe),
                                  ProbeAction::create(1.0f, &longProbe)));
    frames(3);  // 0.25 s
    EXPECT_EQ(shortProbe.stops, 1);
    EXPECT_EQ(shortProbe.updates.back(), 1.0f);
    EXPECT_EQ(longProbe.stops, 0);
    EXPECT_FLOAT_EQ(longProbe.updates.back(), 0.25f);
    frames(6);  // 1 s
    EXPECT_EQ(longProbe.stops, 1);
    // The three updates came at 0, 0.125 and 0.25 s. Six more frames ran for the longer child
    // without reaching this one.
    EXPECT_EQ(shortProbe.updates.size(), 3u);  // nothing after its end
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

} // namespace
