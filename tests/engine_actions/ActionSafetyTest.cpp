// Call-backs that remove their own node, stop() on early removal, zero-duration interval
// actions, call-back targets, and pausing.
#include "ActionTestSupport.h"

#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"

#include <functional>

using namespace engine;
using actions_test::ProbeAction;
using actions_test::ProbeLog;
using actions_test::RunningScene;
using actions_test::Trace;

namespace {

// A node that reports its destruction, so tests see that removal really freed it.
class TrackedNode : public NodeRGBA {
public:
    static TrackedNode* create(bool* destroyed)
    {
        TrackedNode* node = new TrackedNode();
        node->init();
        node->destroyed_ = destroyed;
        node->autorelease();
        return node;
    }
    ~TrackedNode() override { *destroyed_ = true; }

private:
    bool* destroyed_ = nullptr;
};

class ActionSafety : public RunningScene {};

// A call-back removes its own node with clean-up in the middle of a sequence, whatever
// holds that sequence: nothing after it runs, the node is freed, nothing touches it later.
TEST_F(ActionSafety, CallBackThatRemovesItsNodeEndsEverythingThere)
{
    struct Remover {
        const char* name;
        std::function<FiniteTimeAction*()> make;
    };
    const Remover removers[] = {
        {"CallFuncN", [] { return CallFuncN::create([](Node* n) { n->removeFromParentAndCleanup(true); }); }},
        {"RemoveSelf", [] { return RemoveSelf::create(); }},
    };
    struct Holder {
        const char* name;
        std::function<Action*(ActionInterval*)> wrap;
    };
    const Holder holders[] = {
        {"alone", [](ActionInterval* a) { return a; }},
        {"repeated", [](ActionInterval* a) { return Repeat::create(a, 3); }},
        {"repeated forever", [](ActionInterval* a) { return RepeatForever::create(a); }},
        {"in a spawn", [](ActionInterval* a) { return Spawn::create(a, DelayTime::create(5.0f)); }},
        {"eased", [](ActionInterval* a) { return EaseSineOut::create(a); }},
        {"in an outer sequence", [](ActionInterval* a) { return Sequence::create(a, Place::create(Vec2(3, 3))); }},
    };
    for (const Remover& remover : removers) {
        for (const Holder& holder : holders) {
            SCOPED_TRACE(std::string(remover.name) + ", " + holder.name);
            bool destroyed = false;
            Trace trace;
            TrackedNode* node = TrackedNode::create(&destroyed);
            scene_->addChild(node);
            node->runAction(holder.wrap(Sequence::create(
                {FadeOut::create(0.25f), CallFunc::create([&] { trace.push_back("before"); }), remover.make(),
                 CallFunc::create([&] { trace.push_back("after"); }), MoveTo::create(1.0f, Vec2(9, 9))})));
            frames(2);
            EXPECT_EQ(scene_->getChildrenCount(), 1);
            frame(0.25f);  // past 0.25 s (also under the sine ease): the fade ends and the node goes
            EXPECT_EQ(scene_->getChildrenCount(), 0);
            frames(3);
            EXPECT_TRUE(destroyed);
            EXPECT_EQ(trace, (Trace{"before"}));
        }
    }
}

// Without clean-up the node keeps its actions: they wait while it is out of the scene and
// go on when it is added again (pooled enemies are detached this way).
TEST_F(ActionSafety, RemoveSelfWithoutCleanUpKeepsTheRestForLater)
{
    Node* node = addNode();
    node->retain();
    node->runAction(Sequence::create(RemoveSelf::create(false), DelayTime::create(0.25f),
                                     Place::create(Vec2(5, 5))));
    frames(4);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    scene_->addChild(node);
    node->release();
    frames(3);
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

// A tap during a dialog's closing starts the same closing steps again: the first ending
// removes the node and stops the other, so the close handler runs once.
TEST_F(ActionSafety, FirstOfTwoClosingsWinsAndStopsTheOther)
{
    int closed = 0;
    Node* dialog = addNode();
    auto closing = [&] {
        return Sequence::create(FadeOut::create(0.1f), CallFunc::create([&] { ++closed; }),
                                RemoveSelf::create());
    };
    dialog->runAction(closing());
    frame(0.05f);
    dialog->runAction(closing());
    frames(10, 0.05f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 0);
}

TEST_F(ActionSafety, CallBackMayStartActionsOnItsOwnNode)
{
    Node* node = addNode();
    node->runAction(Sequence::create(DelayTime::create(0.125f), CallFuncN::create([](Node* n) {
        n->stopAllActions();  // stops the very sequence that is calling
        n->runAction(MoveTo::create(0.25f, Vec2(40, 0)));
    }), Place::create(Vec2(-1, -1))));
    frames(2);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));  // the place after the call never fired
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    frames(3);
    EXPECT_EQ(node->getPosition(), Vec2(40, 0));
}

// A screen-shake-like action puts its node back in stop(): every start of a wrapped
// action must be matched by exactly one stop, whether it ends or is removed early.
TEST_F(ActionSafety, EveryStartIsMatchedByOneStop)
{
    struct Case {
        const char* name;
        std::function<Action*(ProbeLog*)> make;
    };
    const Case wrappers[] = {
        {"alone", [](ProbeLog* p) { return ProbeAction::create(1.0f, p); }},
        {"in a sequence", [](ProbeLog* p) { return Sequence::create(DelayTime::create(0.125f), ProbeAction::create(1.0f, p), DelayTime::create(1.0f)); }},
        {"in a spawn", [](ProbeLog* p) { return Spawn::create(ProbeAction::create(1.0f, p), DelayTime::create(2.0f)); }},
        {"repeated", [](ProbeLog* p) { return Repeat::create(ProbeAction::create(0.25f, p), 7); }},
        {"repeated forever", [](ProbeLog* p) { return RepeatForever::create(ProbeAction::create(0.25f, p)); }},
        {"eased", [](ProbeLog* p) { return EaseBackOut::create(ProbeAction::create(1.0f, p)); }},
    };
    struct Ending {
        const char* name;
        std::function<void(Node*)> end;
    };
    const Ending endings[] = {
        {"stopAllActions", [](Node* n) { n->stopAllActions(); }},
        {"removal with clean-up", [](Node* n) { n->removeFromParentAndCleanup(true); }},
        {"cleanup", [](Node* n) { n->cleanup(); }},
    };
    for (const Case& c : wrappers) {
        for (const Ending& ending : endings) {
            SCOPED_TRACE(std::string(c.name) + ", " + ending.name);
            ProbeLog probe;
            Node* node = addNode();
            node->retain();  // looked at after its removal
            node->runAction(c.make(&probe));
            frames(4);  // 0.375 s: inside the probe's run, after a loop for the repeats
            ASSERT_GT(probe.starts, 0);
            ASSERT_TRUE(probe.running);
            ending.end(node);
            EXPECT_EQ(probe.stops, probe.starts);
            frames(4);
            EXPECT_EQ(probe.updatesAfterStop, 0);
            EXPECT_EQ(probe.stops, probe.starts);
            if (node->getParent()) node->removeFromParentAndCleanup(true);
            node->release();
        }
    }
}

TEST_F(ActionSafety, ActionsThatEndStopTheirChildrenOnce)
{
    ProbeLog a, b, c;
    Node* node = addNode();
    node->runAction(Sequence::create(ProbeAction::create(0.25f, &a),
                                     Spawn::create(ProbeAction::create(0.25f, &b),
                                                   Repeat::create(ProbeAction::create(0.125f, &c), 3))));
    frames(12);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    for (const ProbeLog* probe : {&a, &b, &c}) {
        EXPECT_EQ(probe->stops, probe->starts);
        EXPECT_EQ(probe->updates.back(), 1.0f);
    }
    EXPECT_EQ(c.starts, 3);
}

// A cool-down progress of 0 s followed by its call-back: both happen on the first step.
TEST_F(ActionSafety, ZeroDurationIntervalEndsOnItsFirstStepAndItsCallBackFires)
{
    struct Case {
        const char* name;
        std::function<Action*(ProbeLog*, int*)> make;
        int updates;
        int calls;
    };
    const Case shapes[] = {
        {"then a call-back", [](ProbeLog* p, int* n) { return Sequence::create(ProbeAction::create(0.0f, p), CallFunc::create([n] { ++*n; })); }, 1, 1},
        {"alone", [](ProbeLog* p, int*) { return ProbeAction::create(0.0f, p); }, 1, 0},
        {"repeated three times", [](ProbeLog* p, int* n) { return Repeat::create(Sequence::create(ProbeAction::create(0.0f, p), CallFunc::create([n] { ++*n; })), 3); }, 3, 3},
        {"beside a delay", [](ProbeLog* p, int* n) { return Sequence::create(Spawn::create(ProbeAction::create(0.0f, p), DelayTime::create(0.0f)), CallFunc::create([n] { ++*n; })); }, 1, 1},
        {"eased", [](ProbeLog* p, int* n) { return Sequence::create(EaseExponentialIn::create(ProbeAction::create(0.0f, p)), CallFunc::create([n] { ++*n; })); }, 1, 1},
    };
    for (const Case& c : shapes) {
        SCOPED_TRACE(c.name);
        ProbeLog probe;
        int calls = 0;
        Node* node = addNode();
        node->runAction(c.make(&probe, &calls));
        frame();
        EXPECT_EQ(int(probe.updates.size()), c.updates);
        for (float t : probe.updates) EXPECT_EQ(t, 1.0f);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0);
        frames(2);
        EXPECT_EQ(int(probe.updates.size()), c.updates);
        node->removeFromParentAndCleanup(true);
    }
}

// The member forms of the call-backs keep their object alive while they may still fire.
class Listener : public Ref {
public:
    explicit Listener(Trace* trace) : trace_(trace) {}
    void onDone() { trace_->push_back("done"); }
    void onNode(Node* node) { trace_->push_back(node->getTag() == 7 ? "node 7" : "other"); }

private:
    Trace* trace_;
};

TEST_F(ActionSafety, MemberCallBacksCallTheirObject)
{
    Trace trace;
    Listener* listener = new Listener(&trace);
    Node* node = addNode();
    node->setTag(7);
    node->runAction(Sequence::create(CallFunc::create(listener, &Listener::onDone),
                                     CallFuncN::create(listener, callfuncN_selector(Listener::onNode)),
                                     CallFunc::create(listener, callfunc_selector(Listener::onDone))));
    EXPECT_GT(listener->getReferenceCount(), 1u);
    listener->release();  // the actions still hold it
    frame();
    EXPECT_EQ(trace, (Trace{"done", "node 7", "done"}));
}

TEST_F(ActionSafety, PausedNodeHoldsItsActionsAndResumesWhereItStopped)
{
    Node* node = addNode();
    node->runAction(MoveTo::create(1.0f, Vec2(100, 0)));
    frames(5);  // 0.5 s
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
    node->pauseSchedulerAndActions();
    frames(20);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
    node->resumeSchedulerAndActions();
    frames(2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 75.0f);
}

// A pause dialog added to a paused layer animates: onEnter resumes the new node.
TEST_F(ActionSafety, NodeAddedUnderAPausedParentRunsItsActions)
{
    Node* hud = addNode();
    hud->runAction(MoveTo::create(1.0f, Vec2(100, 0)));
    hud->pauseSchedulerAndActions();

    Node* dialog = NodeRGBA::create();
    dialog->runAction(ScaleTo::create(0.25f, 2.0f));  // before it is added: waits
    frames(3);
    EXPECT_EQ(dialog->getScale(), 1.0f);
    hud->addChild(dialog);
    frames(3);
    EXPECT_EQ(dialog->getScale(), 2.0f);
    EXPECT_EQ(hud->getPositionX(), 0.0f);
}

// A node off the stage is kept by its waiting actions (they start when it enters, however
// many frames later); clean-up, or stopping them, lets the node go at once.
TEST_F(ActionSafety, WaitingActionsKeepANodeOffTheStageUntilCleanUpLetsItGo)
{
    struct Ending {
        const char* name;
        void (*end)(Node*);
    };
    const Ending endings[] = {
        {"clean-up", [](Node* node) { node->cleanup(); }},
        {"stop all", [](Node* node) { node->stopAllActions(); }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        bool destroyed = false;
        TrackedNode* node = TrackedNode::create(&destroyed);
        node->runAction(RepeatForever::create(MoveTo::create(0.5f, Vec2(10, 0))));
        frames(30);
        ASSERT_FALSE(destroyed) << "its waiting action keeps it";
        EXPECT_EQ(node->getNumberOfRunningActions(), 1);
        EXPECT_EQ(node->getPosition(), Vec2(0, 0)) << "off the stage the action waits";
        ending.end(node);
        frames(2);
        EXPECT_TRUE(destroyed);
    }
}

} // namespace
