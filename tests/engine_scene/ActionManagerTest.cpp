// The action base classes and the manager: timing, early stops, and actions that remove
// their own node or start and stop actions from inside a step.
#include "SceneTestSupport.h"

#include "engine/ActionManager.h"
#include "engine/Scene.h"

using engine::Action;
using engine::Node;
using scenetest::Journal;
using scenetest::ProbeAction;
using scenetest::ProbeNode;
using scenetest::SceneTest;

namespace {

class Actions : public SceneTest {};

// An instant action that runs a function when it fires (the call-back pattern).
class FireAction : public engine::ActionInstant {
public:
    static FireAction* create(std::function<void(Node*)> function)
    {
        auto* action = new FireAction();
        action->function_ = std::move(function);
        action->autorelease();
        return action;
    }
    FireAction* clone() const override { return create(function_); }
    void update(float) override
    {
        if (function_) function_(getTarget());
    }

private:
    std::function<void(Node*)> function_;
};

// Removes its node from the parent with clean-up during its update, as the game's
// remove-self action does; the node must have a parent then.
class RemoveSelfAndCleanProbe : public engine::ActionInstant {
public:
    static RemoveSelfAndCleanProbe* create()
    {
        auto* action = new RemoveSelfAndCleanProbe();
        action->autorelease();
        return action;
    }
    RemoveSelfAndCleanProbe* clone() const override { return create(); }
    void update(float) override { getTarget()->removeFromParentAndCleanup(true); }
};

} // namespace

TEST_F(Actions, IntervalTimingStartsAtZeroAndEndsAtOne)
{
    engine::Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    ProbeAction* action = ProbeAction::create(0.1f, nullptr);
    std::vector<float> ts;
    action->onUpdate = [&ts](ProbeAction*, float t) { ts.push_back(t); };
    action->retain();
    node->runAction(action);
    frames(3, 0.04f);
    ASSERT_EQ(ts.size(), 3u);
    EXPECT_FLOAT_EQ(ts[0], 0.0f);
    EXPECT_FLOAT_EQ(ts[1], 0.4f);
    EXPECT_FLOAT_EQ(ts[2], 0.8f);
    EXPECT_FALSE(action->isDone());
    frames(1, 0.04f);
    EXPECT_FLOAT_EQ(ts.back(), 1.0f);  // clamped
    EXPECT_TRUE(action->isDone());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    EXPECT_EQ(action->getTarget(), nullptr);  // stopped
    EXPECT_EQ(action->getOriginalTarget(), node);
    action->release();
}

TEST_F(Actions, AZeroDurationActionCompletesOnItsFirstStep)
{
    engine::Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    ProbeAction* action = ProbeAction::create(0.0f, &journal);
    node->runAction(action);
    action->retain();
    frames(1);
    EXPECT_FLOAT_EQ(action->lastT, 1.0f);
    EXPECT_EQ(action->updates, 1);
    EXPECT_EQ(journal, (Journal{"a:start", "a:stop"}));
    action->release();
}

TEST_F(Actions, EveryEarlyEndCallsStopOnce)
{
    struct Case {
        const char* what;
        std::function<void(Node* parent, Node* node, Action* action)> end;
    };
    const Case cases[] = {
        {"stopAllActions", [](Node*, Node* node, Action*) { node->stopAllActions(); }},
        {"stopAction", [](Node*, Node* node, Action* action) { node->stopAction(action); }},
        {"removal with clean-up", [](Node*, Node* node, Action*) { node->removeFromParentAndCleanup(true); }},
        {"clean-up of an ancestor", [](Node* parent, Node*, Action*) { parent->cleanup(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Director::purge();
        engine::Scene* scene = runScene();
        Node* parent = Node::create();
        Node* node = Node::create();
        parent->addChild(node);
        scene->addChild(parent);
        journal.clear();
        ProbeAction* action = ProbeAction::create(5.0f, &journal);
        node->runAction(action);
        frames(1);
        c.end(parent, node, action);
        frames(2);
        EXPECT_EQ(journal, (Journal{"a:start", "a:stop"}));
        EXPECT_EQ(director()->getActionManager()->getTargetCount(), 0u);
    }
}

TEST_F(Actions, ActionsOfANodeOutsideTheRunningSceneWaitForItsEnter)
{
    engine::Scene* scene = runScene();
    Node* node = Node::create();
    ProbeAction* action = ProbeAction::create(1.0f, nullptr);
    node->runAction(action);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    frames(2);
    EXPECT_EQ(action->updates, 0);
    scene->addChild(node);
    frames(1);
    EXPECT_EQ(action->updates, 1);
}

TEST_F(Actions, AnActionMayRemoveAndReleaseItsOwnNode)
{
    engine::Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    ProbeAction* other = ProbeAction::create(5.0f, &journal, "other");
    node->runAction(RemoveSelfAndCleanProbe::create());
    node->runAction(other);
    // A node later in the manager's list still steps.
    Node* bystander = Node::create();
    scene->addChild(bystander);
    ProbeAction* bystanderAction = ProbeAction::create(5.0f, nullptr);
    bystander->runAction(bystanderAction);
    frames(1);  // the pool's reference is gone: the scene held the node only
    frames(1);  // the remove step runs, the node goes
    EXPECT_EQ(scene->getChildrenCount(), 1);
    EXPECT_EQ(journal, (Journal{"other:start", "other:stop"}));
    EXPECT_EQ(bystanderAction->updates, 2);
    frames(1);
    EXPECT_EQ(director()->getActionManager()->getTargetCount(), 1u);
}

TEST_F(Actions, CallBacksMayStartNewActionsAndStopTheirOwnNodesActions)
{
    engine::Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    ProbeAction* follower = ProbeAction::create(1.0f, &journal, "follower");
    follower->retain();
    ProbeAction* sibling = ProbeAction::create(5.0f, &journal, "sibling");
    sibling->retain();
    // The call-back stops everything on its node (itself included) and starts a follower.
    node->runAction(FireAction::create([&](Node* target) {
        target->stopAllActions();
        target->runAction(follower);
    }));
    node->runAction(sibling);
    frames(1);
    EXPECT_EQ(journal, (Journal{"sibling:start", "sibling:stop", "follower:start"}));
    EXPECT_EQ(sibling->updates, 0);   // stopped before its turn came
    EXPECT_EQ(follower->updates, 0);  // started during the update: first step next frame
    frames(1);
    EXPECT_EQ(follower->updates, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    follower->release();
    sibling->release();
}

TEST_F(Actions, PauseAndResumeOfATargetHoldTheActionInPlace)
{
    engine::Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    ProbeAction* action = ProbeAction::create(1.0f, nullptr);
    node->runAction(action);
    frames(2, 0.1f);
    node->pauseSchedulerAndActions();
    frames(5, 0.1f);
    EXPECT_FLOAT_EQ(action->getElapsed(), 0.1f);
    node->resumeSchedulerAndActions();
    frames(1, 0.1f);
    EXPECT_FLOAT_EQ(action->getElapsed(), 0.2f);
    EXPECT_TRUE(director()->getActionManager()->isTargetPaused(node) == false);
}

TEST_F(Actions, TheSameActionCannotRunTwiceOnANode)
{
    engine::LogCapture log;
    engine::Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    ProbeAction* action = ProbeAction::create(1.0f, nullptr);
    node->runAction(action);
    node->runAction(action);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    EXPECT_TRUE(log.contains("already running"));
    EXPECT_EQ(node->runAction(nullptr), nullptr);
}

// Nodes step in the order they got their first action, each node's actions in the order
// they were added, through additions out of that order, finished and stopped actions, a
// node that loses all its actions between frames (it goes to the end) and one that loses
// and regains them inside a step (it keeps its place).
TEST_F(Actions, StepOrderFollowsEachNodesFirstActionThroughChanges)
{
    engine::Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    for (Node* node : {a, b, c, d}) scene->addChild(node);
    std::vector<std::string> steps;
    auto probe = [&steps](const std::string& name, float duration) {
        ProbeAction* action = ProbeAction::create(duration, nullptr, name);
        action->onUpdate = [&steps, name](ProbeAction*, float) { steps.push_back(name); };
        return action;
    };
    auto frame = [&]() {
        steps.clear();
        frames(1);
        return steps;
    };
    using Steps = std::vector<std::string>;
    a->runAction(probe("a1", 100.0f));
    ProbeAction* b1 = probe("b1", 100.0f);
    b->runAction(b1);
    ProbeAction* c1 = probe("c1", 100.0f);
    c->runAction(c1);
    for (int i = 0; i < 16; ++i) d->runAction(probe("d", 0.0f));  // all end on their first step
    a->runAction(probe("a2", 100.0f));
    Steps first{"a1", "a2", "b1", "c1"};
    first.insert(first.end(), 16, "d");
    EXPECT_EQ(frame(), first);
    EXPECT_EQ(director()->getActionManager()->getTargetCount(), 3u);

    b->stopAction(b1);
    b->runAction(probe("b2", 100.0f));
    bool once = true;
    c1->onUpdate = [&](ProbeAction*, float) {
        steps.push_back("c1");
        if (once) a->runAction(probe("a3", 100.0f));
        once = false;
    };
    EXPECT_EQ(frame(), (Steps{"a1", "a2", "c1", "b2"}));
    EXPECT_EQ(frame(), (Steps{"a1", "a2", "a3", "c1", "b2"}));

    once = true;
    c1->onUpdate = [&](ProbeAction*, float) {
        steps.push_back("c1");
        if (!once) return;
        once = false;
        c->stopAllActions();
        c->runAction(probe("c2", 100.0f));
    };
    EXPECT_EQ(frame(), (Steps{"a1", "a2", "a3", "c1", "b2"}));
    EXPECT_EQ(frame(), (Steps{"a1", "a2", "a3", "c2", "b2"}));

    a->pauseSchedulerAndActions();
    EXPECT_EQ(frame(), (Steps{"c2", "b2"}));
    a->resumeSchedulerAndActions();
    a->stopActionByTag(-1);  // the first with that tag: a1
    EXPECT_EQ(frame(), (Steps{"a2", "a3", "c2", "b2"}));
    EXPECT_EQ(a->getNumberOfRunningActions(), 2);
    EXPECT_EQ(c->getNumberOfRunningActions(), 1);
}
