// End state and timing of every concrete action: each case runs on a colour node in the
// running scene with a frame time of 0.125 s, is checked halfway and at the end, and must
// finish on exactly the frame its duration says (the first step applies t = 0). The same
// case is run from a clone on a second node, which must behave identically.
#include "ActionTestSupport.h"

#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"

#include <cmath>
#include <functional>

using namespace engine;
using actions_test::RunningScene;

namespace {

// The node properties that the actions in these cases change. The defaults are the look expected
// of an untouched node, so an expected look names just what differs from it.
struct Look {
    Vec2 position;
    float scaleX = 1.0f, scaleY = 1.0f;
    float rotation = 0.0f;
    int opacity = 255;
    Color3B color = Color3B::white();
    bool visible = true;
};

Look lookOf(const NodeRGBA* node)
{
    Look look;
    look.position = node->getPosition();
    look.scaleX = node->getScaleX();
    look.scaleY = node->getScaleY();
    look.rotation = node->getRotation();
    look.opacity = node->getOpacity();
    look.color = node->getColor();
    look.visible = node->isVisible();
    return look;
}

// Compares a node's present state with the wanted look. Position, scale and rotation get a
// tolerance for float arithmetic, while opacity and colour must match exactly, so the rounding of
// a fade is tested too.
void expectLook(const Look& want, const NodeRGBA* node, const char* when)
{
    SCOPED_TRACE(when);
    const Look got = lookOf(node);
    EXPECT_NEAR(got.position.x, want.position.x, 0.01f);
    EXPECT_NEAR(got.position.y, want.position.y, 0.01f);
    EXPECT_NEAR(got.scaleX, want.scaleX, 1e-5f);
    EXPECT_NEAR(got.scaleY, want.scaleY, 1e-5f);
    EXPECT_NEAR(got.rotation, want.rotation, 1e-3f);
    EXPECT_EQ(got.opacity, want.opacity);
    EXPECT_EQ(got.color, want.color);
    EXPECT_EQ(got.visible, want.visible);
}

Look at(float x, float y)
{
    Look look;
    look.position = Vec2(x, y);
    return look;
}

// Takes the look by value, so the change is made to a copy and kRest or the result of at() can
// serve as a base.
Look with(Look look, const std::function<void(Look&)>& change)
{
    change(look);
    return look;
}

// One row of the table. setUp runs on both nodes before the action starts, make is called once,
// and the second node gets a clone of its result. half is compared only if the duration is above
// zero.
struct Case {
    const char* name;
    float duration;
    std::function<void(NodeRGBA*)> setUp;  // start state beyond the defaults
    std::function<Action*()> make;
    Look half;                             // after duration / 2
    Look end;
};

const Look kRest;

// The rows expect halves to round up: FadeOut is at 127.5 halfway and shows 128, FadeIn from 100
// is at 177.5 and shows 178. They expect RotateTo to bring the start angle into one turn and go
// the short way: -10 becomes 350, so the way to 10 passes 360 and ends at 370, while 730 becomes
// 10 and passes 5 on its way to 0. Halfway, the exponential ease-in has covered 1/32 of 1024,
// which is 32, and the ease-out 31/32, which is 992.
std::vector<Case> cases()
{
    auto none = [](NodeRGBA*) {};
    return {
        {"MoveTo", 1.0f, [](NodeRGBA* n) { n->setPosition(10, 10); },
         [] { return MoveTo::create(1.0f, Vec2(100, 50)); }, at(55, 30), at(100, 50)},
        {"ScaleTo uniform", 1.0f, none, [] { return ScaleTo::create(1.0f, 3.0f); },
         with(kRest, [](Look& l) { l.scaleX = l.scaleY = 2.0f; }),
         with(kRest, [](Look& l) { l.scaleX = l.scaleY = 3.0f; })},
        {"ScaleTo x and y from the current signed scale", 1.0f,
         [](NodeRGBA* n) { n->setScaleX(-1.0f); },
         [] { return ScaleTo::create(1.0f, 1.0f, 2.0f); },
         with(kRest, [](Look& l) { l.scaleX = 0.0f; l.scaleY = 1.5f; }),
         with(kRest, [](Look& l) { l.scaleY = 2.0f; })},
        {"RotateTo", 1.0f, none, [] { return RotateTo::create(1.0f, 90.0f); },
         with(kRest, [](Look& l) { l.rotation = 45.0f; }),
         with(kRest, [](Look& l) { l.rotation = 90.0f; })},
        {"RotateTo negative goes anticlockwise", 1.0f, none,
         [] { return RotateTo::create(1.0f, -90.0f); },
         with(kRest, [](Look& l) { l.rotation = -45.0f; }),
         with(kRest, [](Look& l) { l.rotation = -90.0f; })},
        {"RotateTo the short way across 0", 1.0f, [](NodeRGBA* n) { n->setRotation(-10.0f); },
         [] { return RotateTo::create(1.0f, 10.0f); },
         with(kRest, [](Look& l) { l.rotation = 360.0f; }),
         with(kRest, [](Look& l) { l.rotation = 370.0f; })},
        {"RotateTo from beyond one turn", 1.0f, [](NodeRGBA* n) { n->setRotation(730.0f); },
         [] { return RotateTo::create(1.0f, 0.0f); },
         with(kRest, [](Look& l) { l.rotation = 5.0f; }), kRest},
        {"FadeTo", 1.0f, none, [] { return FadeTo::create(1.0f, 55); },
         with(kRest, [](Look& l) { l.opacity = 155; }),
         with(kRest, [](Look& l) { l.opacity = 55; })},
        {"FadeIn from transparent", 1.0f, [](NodeRGBA* n) { n->setOpacity(0); },
         [] { return FadeIn::create(1.0f); }, with(kRest, [](Look& l) { l.opacity = 128; }),
         kRest},
        {"FadeIn from the current opacity", 1.0f, [](NodeRGBA* n) { n->setOpacity(100); },
         [] { return FadeIn::create(1.0f); }, with(kRest, [](Look& l) { l.opacity = 178; }),
         kRest},
        {"FadeOut", 1.0f, none, [] { return FadeOut::create(1.0f); },
         with(kRest, [](Look& l) { l.opacity = 128; }),
         with(kRest, [](Look& l) { l.opacity = 0; })},
        {"TintTo", 1.0f, none, [] { return TintTo::create(1.0f, 0, 100, 200); },
         with(kRest, [](Look& l) { l.color = Color3B(128, 178, 228); }),
         with(kRest, [](Look& l) { l.color = Color3B(0, 100, 200); })},
        {"BezierTo through absolute control points", 1.0f, none,
         [] {
             // From a start at (0, 0), the halfway point weighs the four points by 1, 3, 3 and 1
             // eighths: x = (300 + 100) / 8 = 50 and y = (300 + 300) / 8 = 75.
             BezierConfig c;
             c.controlPoint_1 = Vec2(0, 100);
             c.controlPoint_2 = Vec2(100, 100);
             c.endPosition = Vec2(100, 0);
             return BezierTo::create(1.0f, c);
         },
         at(50, 75), at(100, 0)},
        {"DelayTime", 1.0f, none, [] { return DelayTime::create(1.0f); }, kRest, kRest},
        {"Sequence", 1.0f, none,
         [] {
             return Sequence::create(MoveTo::create(0.5f, Vec2(100, 0)),
                                     MoveTo::create(0.5f, Vec2(100, 100)));
         },
         at(100, 0), at(100, 100)},
        {"Spawn of unequal durations", 1.0f, none,
         [] { return Spawn::create(MoveTo::create(1.0f, Vec2(100, 0)), FadeOut::create(0.5f)); },
         with(at(50, 0), [](Look& l) { l.opacity = 0; }),
         with(at(100, 0), [](Look& l) { l.opacity = 0; })},
        {"Repeat restarts its action each loop", 1.0f, none,
         [] {
             // The halfway look is (0, 0), not (100, 0): the step that ends the first loop must
             // also start the second, whose Place puts the node back at once.
             return Repeat::create(
                 Sequence::create(Place::create(Vec2()), MoveTo::create(0.5f, Vec2(100, 0))), 2);
         },
         at(0, 0), at(100, 0)},
        {"EaseExponentialIn lands exactly", 1.0f, none,
         [] { return EaseExponentialIn::create(MoveTo::create(1.0f, Vec2(1024, 0))); },
         at(32, 0), at(1024, 0)},
        {"EaseExponentialOut", 1.0f, none,
         [] { return EaseExponentialOut::create(MoveTo::create(1.0f, Vec2(1024, 0))); },
         at(992, 0), at(1024, 0)},
        {"EaseSineOut", 1.0f, none,
         [] { return EaseSineOut::create(MoveTo::create(1.0f, Vec2(100, 0))); },
         at(70.7107f, 0), at(100, 0)},
        {"EaseBackOut overshoots and settles", 1.0f, none,
         [] { return EaseBackOut::create(MoveTo::create(1.0f, Vec2(100, 0))); },
         at(108.7698f, 0), at(100, 0)},
        {"Place", 0.0f, none, [] { return Place::create(Vec2(5, 6)); }, at(5, 6), at(5, 6)},
        {"Hide", 0.0f, none, [] { return Hide::create(); },
         with(kRest, [](Look& l) { l.visible = false; }),
         with(kRest, [](Look& l) { l.visible = false; })},
        {"Show", 0.0f, [](NodeRGBA* n) { n->setVisible(false); }, [] { return Show::create(); },
         kRest, kRest},
    };
}

class ActionEndState : public RunningScene {};

// Starts each action on one node and its clone on another, then steps both together. It checks the
// look halfway, that the original still runs before the last step, and that both have finished
// after it.
TEST_F(ActionEndState, EveryActionReachesItsStatesOnTime)
{
    // 0.125 is exact in binary, so eight steps add up to exactly 1 and the finishing frame does
    // not depend on rounding.
    const float dt = 0.125f;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        NodeRGBA* original = addNode();
        NodeRGBA* copied = addNode();
        c.setUp(original);
        c.setUp(copied);
        Action* action = c.make();
        ASSERT_NE(action, nullptr);
        original->runAction(action);
        // Cloned after the original was started on its node but before any frame, so both nodes
        // step from the same start state.
        copied->runAction(action->clone());

        // Steps: the first applies t = 0, each later one adds dt.
        const int steps = int(std::lround(c.duration / dt)) + 1;
        // For 1 s the end falls on step 8 + 1 = 9 and the halfway look on step 4 + 1 = 5; for a
        // duration of 0 both are 1.
        const int halfSteps = int(std::lround(c.duration / dt / 2)) + 1;
        // The last step is left out, as the action must still be running after each of these. With
        // a duration of 0 the loop does not run at all.
        for (int i = 0; i < steps - 1; ++i) {
            frame(dt);
            if (i + 1 == halfSteps) {
                expectLook(c.half, original, "halfway");
                expectLook(c.half, copied, "halfway, clone");
            }
            EXPECT_EQ(original->getNumberOfRunningActions(), 1) << "finished early at step " << i + 1;
        }
        frame(dt);
        expectLook(c.end, original, "end");
        expectLook(c.end, copied, "end, clone");
        EXPECT_EQ(original->getNumberOfRunningActions(), 0);
        EXPECT_EQ(copied->getNumberOfRunningActions(), 0);
        original->removeFromParentAndCleanup(true);
        copied->removeFromParentAndCleanup(true);
    }
}

TEST_F(ActionEndState, FadesLeaveNodesWithoutColourUnchanged)
{
    Node* plain = Node::create();
    scene_->addChild(plain);
    // The three parts last 0.75 s, so they end on frame 7 and the eighth is spare. Reaching the
    // move's target shows that a fade and a tint still finish on a node without colour.
    plain->runAction(Sequence::create(FadeOut::create(0.25f), TintTo::create(0.25f, 1, 2, 3),
                                      MoveTo::create(0.25f, Vec2(7, 8))));
    frames(8);
    EXPECT_EQ(plain->getPosition(), Vec2(7, 8));  // the sequence went on past the fades
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0);
}

// Back-out overshoots its end by up to 10 %: colour channels stop at 255 instead of
// wrapping round to a dark flash, and settle on the end value.
TEST_F(ActionEndState, OvershootingFadeStaysInsideTheChannelRange)
{
    NodeRGBA* node = addNode();
    node->setOpacity(0);
    node->runAction(EaseBackOut::create(FadeTo::create(1.0f, 250)));
    frames(7);  // t = 0.75: eased 1.064, 266 before clamping
    EXPECT_EQ(node->getOpacity(), 255);
    // Frames 8 and 9 bring t to 0.875 and 1, where the ease is back at 1 and the opacity at 250.
    frames(2);
    EXPECT_EQ(node->getOpacity(), 250);
}

TEST_F(ActionEndState, ReversesUndoWhereTheyExist)
{
    NodeRGBA* node = addNode();
    Sequence* forth = Sequence::create(FadeOut::create(0.25f), Hide::create(), DelayTime::create(0.25f));
    // The order turns round and each part is replaced by its opposite, giving a 0.25 s delay,
    // Show, then a fade in.
    Sequence* back = forth->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), 0.5f);
    back->retain();  // kept past the frames, which drain the autorelease pool
    node->runAction(forth);
    // Half a second takes five frames, counting the one at t = 0; the sixth is spare.
    frames(6);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_FALSE(node->isVisible());
    node->runAction(back);
    back->release();
    frames(6);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_TRUE(node->isVisible());

    // A reversed spawn still ends its children together: the shorter one starts late.
    Spawn* fade = Spawn::create(FadeOut::create(0.25f), DelayTime::create(0.5f));
    Spawn* unfade = fade->reverse();
    ASSERT_NE(unfade, nullptr);
    unfade->retain();
    node->runAction(fade);
    frames(5);
    EXPECT_EQ(node->getOpacity(), 0);
    node->runAction(unfade);
    unfade->release();
    // Frame 3 is at 0.25 s, where the wait ahead of the fade in has just ended, so the opacity
    // must still be 0.
    frames(3);  // 0.25 s
    EXPECT_EQ(node->getOpacity(), 0);
    frames(2);  // 0.5 s
    EXPECT_EQ(node->getOpacity(), 255);

    // "To" actions have no reverse, and neither does anything that holds one.
    EXPECT_EQ(MoveTo::create(1.0f, Vec2())->reverse(), nullptr);
    EXPECT_EQ(Sequence::create(DelayTime::create(1.0f), ScaleTo::create(1.0f, 2.0f))->reverse(), nullptr);
    EXPECT_EQ(EaseExponentialIn::create(RotateTo::create(1.0f, 3.0f))->reverse(), nullptr);
    EXPECT_NE(EaseExponentialIn::create(FadeIn::create(1.0f))->reverse(), nullptr);
}

// A composite with nothing to run must come back as null instead of an empty action, so callers
// have to allow for a null from create().
TEST_F(ActionEndState, CompositesRefuseEmptyLists)
{
    EXPECT_EQ(Sequence::create({nullptr}), nullptr);
    EXPECT_EQ(Spawn::create(std::vector<FiniteTimeAction*>{}), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseSineOut::create(nullptr), nullptr);
    // A trailing null ends the list, as in the classic call style.
    Sequence* two = Sequence::create(DelayTime::create(1.0f), DelayTime::create(2.0f), nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_FLOAT_EQ(two->getDuration(), 3.0f);
    // The null also cuts off what follows it: the 4 s delay is dropped, and the spawn lasts max(1,
    // 2) = 2 s.
    Spawn* both = Spawn::create(DelayTime::create(1.0f), DelayTime::create(2.0f), NULL, DelayTime::create(4.0f));
    ASSERT_NE(both, nullptr);
    EXPECT_FLOAT_EQ(both->getDuration(), 2.0f);
}

} // namespace
