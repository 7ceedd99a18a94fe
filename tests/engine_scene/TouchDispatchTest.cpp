// Targeted touch dispatch: priorities, swallowing, claims with several fingers, and
// handlers that come and go during a dispatch.
#include "SceneTestSupport.h"

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

using engine::Touch;
using engine::TouchDispatcher;
using engine::TouchPhase;
using engine::Vec2;
using scenetest::Journal;
using scenetest::SceneTest;

namespace {

// A handler that claims touches on one side of the screen (or all) and writes what it got.
class Recorder : public engine::TargetedTouchDelegate {
public:
    // The default limit lies beyond every x used here, so such a handler claims all touches; a
    // limit of 0 claims none of them, as no test touches at a negative x.
    Recorder(std::string name, Journal* journal, float claimBelowX = 1e9f)
        : name_(std::move(name)), journal_(journal), claimBelowX_(claimBelowX) {}

    bool ccTouchBegan(Touch* touch, engine::Event*) override
    {
        // The claim is settled and written before onBegan runs, so whatever the hook does to the
        // dispatcher cannot change this handler's answer or the order of the journal.
        bool claim = touch->getLocation().x < claimBelowX_;
        note("began", touch, claim ? "+" : "-");
        if (onBegan) onBegan(touch);
        return claim;
    }
    void ccTouchMoved(Touch* touch, engine::Event*) override { note("moved", touch, ""); }
    void ccTouchEnded(Touch* touch, engine::Event*) override { note("ended", touch, ""); }
    void ccTouchCancelled(Touch* touch, engine::Event*) override { note("cancelled", touch, ""); }

    std::function<void(Touch*)> onBegan;

private:
    void note(const char* what, Touch* touch, const char* suffix)
    {
        // Gives entries such as "left:began1+": name, phase, touch id, and for a began touch
        // whether it was claimed.
        journal_->push_back(name_ + ":" + what + std::to_string(touch->getID()) + suffix);
    }
    std::string name_;
    Journal* journal_;
    float claimBelowX_;
};

class TouchDispatch : public SceneTest {
protected:
    TouchDispatcher* touches() { return director()->getTouchDispatcher(); }
};

// A touch layer that removes itself (with clean-up) when touched.
class ClosingLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(ClosingLayer)
    bool ccTouchBegan(Touch*, engine::Event*) override
    {
        // The parent may hold the last reference, so no member of the layer may be used after this
        // call; only a constant is returned.
        removeFromParentAndCleanup(true);
        return true;
    }
};

} // namespace

TEST_F(TouchDispatch, AscendingPriorityAndTheNewestOfEqualsFirst)
{
    Recorder low("low", &journal, 0.0f);  // claims nothing
    Recorder midOld("midOld", &journal, 0.0f);
    Recorder midNew("midNew", &journal, 0.0f);
    Recorder high("high", &journal, 0.0f);
    // The handlers are added out of order, and none claims the touch, so it passes all four
    // although each is registered as swallowing.
    touches()->addTargetedDelegate(&high, 3, true);
    touches()->addTargetedDelegate(&midOld, -99, true);
    touches()->addTargetedDelegate(&low, -128, true);
    touches()->addTargetedDelegate(&midNew, -99, true);
    touches()->dispatchTouch(1, TouchPhase::Began, Vec2(10, 10));
    EXPECT_EQ(journal, (Journal{"low:began1-", "midNew:began1-", "midOld:began1-", "high:began1-"}));

    // A new priority counts as the most recent arrival there.
    journal.clear();
    // low moves from -128 to -99 and still comes first, now because it arrived there after midNew
    // and midOld.
    touches()->setPriority(-99, &low);
    touches()->dispatchTouch(2, TouchPhase::Began, Vec2(10, 10));
    EXPECT_EQ(journal, (Journal{"low:began2-", "midNew:began2-", "midOld:began2-", "high:began2-"}));
    // The recorders are local objects, so they have to leave the dispatcher before the test
    // returns.
    touches()->removeAllDelegates();
}

TEST_F(TouchDispatch, TwoFingersGoToTheirOwnClaimersAndSwallowingHidesThem)
{
    // The stick on the left swallows; the fire stick on the right does not; a layer below
    // takes whatever the sticks leave.
    Recorder left("left", &journal, 400.0f);
    Recorder below("below", &journal);
    touches()->addTargetedDelegate(&below, 10, true);
    touches()->addTargetedDelegate(&left, 3, true);
    struct RightStick : Recorder {
        using Recorder::Recorder;
        bool ccTouchBegan(Touch* touch, engine::Event* event) override
        {
            // Touches left of 400 are refused before the base class is asked, so they would leave
            // no journal line. For the rest the base class writes the line and claims, its limit
            // being the default.
            return touch->getLocation().x >= 400.0f && Recorder::ccTouchBegan(touch, event);
        }
    } right("right", &journal);
    // The last argument turns swallowing off, which is why touch 2 goes on to below after right
    // has claimed it.
    touches()->addTargetedDelegate(&right, 5, false);

    touches()->dispatchTouch(1, TouchPhase::Began, Vec2(95, 95));
    touches()->dispatchTouch(2, TouchPhase::Began, Vec2(700, 90));
    // The two fingers are interleaved so that each later phase has to find its claimers by touch
    // id, not by which finger came last.
    touches()->dispatchTouch(1, TouchPhase::Moved, Vec2(100, 99));
    touches()->dispatchTouch(2, TouchPhase::Moved, Vec2(710, 95));
    touches()->dispatchTouch(1, TouchPhase::Ended, Vec2(100, 99));
    touches()->dispatchTouch(2, TouchPhase::Cancelled, Vec2(710, 95));
    // left saw touch 2 begin but refused it, so it gets neither its move nor its cancel. below
    // never hears of touch 1, swallowed at priority 3 before reaching 10.
    EXPECT_EQ(journal, (Journal{
        "left:began1+",                                // swallowed by the left stick
        "left:began2-", "right:began2+", "below:began2+",  // not swallowed: below claims too
        "left:moved1",
        "right:moved2", "below:moved2",
        "left:ended1",
        "right:cancelled2", "below:cancelled2",
    }));
    // A cancelled touch is given up just like an ended one.
    EXPECT_EQ(touches()->getActiveTouchCount(), 0u);
    touches()->removeAllDelegates();
}

TEST_F(TouchDispatch, TheSameTouchObjectFollowsAFingerAndIsReusedOnceFree)
{
    Recorder handler("h", &journal);
    Touch* seen = nullptr;
    handler.onBegan = [&seen](Touch* touch) { seen = touch; };
    touches()->addTargetedDelegate(&handler, 0, true);
    touches()->dispatchTouch(7, TouchPhase::Began, Vec2(1, 2));
    Touch* first = seen;
    first->retain();  // the game keeps it in a list meanwhile
    touches()->dispatchTouch(7, TouchPhase::Moved, Vec2(3, 4));
    // A move shifts the old location into the previous one, while the start location stays where
    // the finger came down.
    EXPECT_EQ(first->getLocation(), Vec2(3, 4));
    EXPECT_EQ(first->getPreviousLocation(), Vec2(1, 2));
    EXPECT_EQ(first->getStartLocation(), Vec2(1, 2));
    touches()->dispatchTouch(7, TouchPhase::Ended, Vec2(5, 6));

    touches()->dispatchTouch(8, TouchPhase::Began, Vec2(0, 0));
    EXPECT_NE(seen, first);  // still held by the game: not reused
    Touch* second = seen;
    touches()->dispatchTouch(8, TouchPhase::Ended, Vec2(0, 0));
    // From here on first is only compared as a pointer, not read, since the test no longer holds a
    // reference to it.
    first->release();
    touches()->dispatchTouch(9, TouchPhase::Began, Vec2(0, 0));
    // Both objects are free by now, and either may be picked; the new id shows that the reused one
    // was set up afresh.
    EXPECT_TRUE(seen == first || seen == second);
    EXPECT_EQ(seen->getID(), 9);
    touches()->removeAllDelegates();
}

TEST_F(TouchDispatch, HandlersAddedOrRemovedDuringADispatchTakeEffectSafely)
{
    Recorder opener("opener", &journal, 0.0f);
    Recorder dialog("dialog", &journal);
    Recorder victim("victim", &journal);
    // Claims nothing, like opener, and sits behind victim to show that the dispatch carries on
    // past a handler removed on the way.
    Recorder last("last", &journal, 0.0f);
    touches()->addTargetedDelegate(&opener, 0, true);
    touches()->addTargetedDelegate(&victim, 1, true);
    touches()->addTargetedDelegate(&last, 2, true);
    // The first handler opens a dialog in front of everything and removes a later handler.
    opener.onBegan = [&](Touch*) {
        touches()->addTargetedDelegate(&dialog, -128, true);
        touches()->removeDelegate(&victim);
    };
    touches()->dispatchTouch(1, TouchPhase::Began, Vec2(1, 1));
    // victim would have claimed and swallowed the touch, so "last" appears only because victim was
    // skipped. dialog is registered but gets nothing from the dispatch that was running when it
    // was added.
    EXPECT_EQ(journal, (Journal{"opener:began1-", "last:began1-"}));
    EXPECT_TRUE(touches()->isRegistered(&dialog));
    EXPECT_FALSE(touches()->isRegistered(&victim));

    journal.clear();
    opener.onBegan = nullptr;
    touches()->dispatchTouch(2, TouchPhase::Began, Vec2(1, 1));
    // At -128 dialog now comes first and swallows touch 2, so neither opener nor last sees it.
    EXPECT_EQ(journal, (Journal{"dialog:began2+"}));
    touches()->removeAllDelegates();
    EXPECT_EQ(touches()->getDelegateCount(), 0u);
}

TEST_F(TouchDispatch, AClaimerRemovedMidTouchGetsNothingMore)
{
    Recorder handler("h", &journal);
    touches()->addTargetedDelegate(&handler, 0, true);
    touches()->dispatchTouch(1, TouchPhase::Began, Vec2(1, 1));
    // The handler has claimed touch 1 and would otherwise receive its move and end.
    touches()->removeDelegate(&handler);
    touches()->dispatchTouch(1, TouchPhase::Moved, Vec2(2, 2));
    touches()->dispatchTouch(1, TouchPhase::Ended, Vec2(2, 2));
    // Registered again, so the journal stays short because touch 5 never began, not because nobody
    // is listening.
    touches()->addTargetedDelegate(&handler, 0, true);
    touches()->dispatchTouch(5, TouchPhase::Moved, Vec2(2, 2));  // unknown id: ignored
    EXPECT_EQ(journal, (Journal{"h:began1+"}));
    touches()->removeAllDelegates();
}

TEST_F(TouchDispatch, LayersRegisterWhileRunningAndMayCloseThemselvesFromAHandler)
{
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    frames(1);
    ClosingLayer* layer = ClosingLayer::create();
    layer->setTouchEnabled(true);
    layer->setTouchPriority(-99);
    // Enabling touch before the layer has entered a running scene only notes the wish; addChild()
    // below enters it and so registers it.
    EXPECT_FALSE(touches()->isRegistered(layer));
    scene->addChild(layer);
    EXPECT_TRUE(touches()->isRegistered(layer));
    frames(1);  // the scene holds the only reference now

    touches()->dispatchTouch(1, TouchPhase::Began, Vec2(5, 5));  // destroys the layer
    // The layer pointer must not be used any more; the checks ask the scene and the dispatcher
    // instead.
    EXPECT_EQ(scene->getChildrenCount(), 0);
    EXPECT_EQ(touches()->getDelegateCount(), 0u);
    // The layer had claimed this touch by returning true, so its end arrives for a claimer that no
    // longer exists and has to be passed over.
    touches()->dispatchTouch(1, TouchPhase::Ended, Vec2(5, 5));

    engine::Layer* plain = engine::Layer::create();
    scene->addChild(plain);
    plain->setTouchEnabled(true);  // while running: registers at once
    EXPECT_TRUE(touches()->isRegistered(plain));
    plain->removeFromParentAndCleanup(true);
    // plain can still be compared here: no frame has run since create(), so the pool's reference
    // has not been drained.
    EXPECT_FALSE(touches()->isRegistered(plain));
}
