// Entering and leaving the running scene, clean-up, re-use, pausing subtrees and removal of
// a node from inside its own update.
#include "SceneTestSupport.h"

#include "engine/Scene.h"

using engine::Node;
using scenetest::Journal;
using scenetest::ProbeAction;
using scenetest::ProbeNode;
using scenetest::SceneTest;

namespace {

class Lifecycle : public SceneTest {};

} // namespace

TEST_F(Lifecycle, AddingToARunningParentEntersTheSubtreeAndRemovalExitsIt)
{
    engine::Scene* scene = runScene();
    ProbeNode* parent = ProbeNode::create("p", &journal);
    parent->addChild(ProbeNode::create("c", &journal));
    EXPECT_FALSE(parent->isRunning());

    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());
    EXPECT_EQ(journal, (Journal{"p:enter", "c:enter", "p:enterDone", "c:enterDone"}));

    journal.clear();
    parent->removeFromParentAndCleanup(true);
    EXPECT_EQ(journal, (Journal{"p:exitStart", "c:exitStart", "p:exit", "c:exit", "p:cleanup", "c:cleanup"}));
    EXPECT_FALSE(parent->isRunning());

    journal.clear();
    Node* detached = Node::create();
    detached->addChild(ProbeNode::create("q", &journal));
    EXPECT_TRUE(journal.empty());  // nothing enters outside the running scene
}

TEST_F(Lifecycle, CleanupStopsTheSubtreeWhileRemovalWithoutCleanupOnlyPausesIt)
{
    engine::Scene* scene = runScene();
    ProbeNode* parent = ProbeNode::create("p", &journal);
    ProbeNode* child = ProbeNode::create("c", &journal);
    parent->addChild(child);
    scene->addChild(parent);
    parent->retain();
    child->scheduleUpdate();
    child->runAction(ProbeAction::create(10.0f, &journal, "move"));
    frames(2);
    ASSERT_EQ(child->updates, 2);

    // Without clean-up: paused while away, resumed where it was on the next enter.
    parent->removeFromParentAndCleanup(false);
    frames(3);
    EXPECT_EQ(child->updates, 2);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1);
    scene->addChild(parent);
    frames(1);
    EXPECT_EQ(child->updates, 3);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1);

    // With clean-up: every action stops (with stop()) and updates end.
    journal.clear();
    parent->removeFromParentAndCleanup(true);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "move:stop"), journal.end());
    EXPECT_FALSE(director()->getScheduler()->isUpdateScheduled(child));

    // Still usable: add it again, schedule it again, run a new action.
    scene->addChild(parent);
    child->scheduleUpdate();
    ProbeAction* again = ProbeAction::create(1.0f, &journal, "again");
    child->runAction(again);
    frames(2);
    EXPECT_EQ(child->updates, 5);
    EXPECT_EQ(again->updates, 2);
    parent->release();
}

TEST_F(Lifecycle, PausingASubtreeStopsTimeButANodeAddedAfterwardsRuns)
{
    engine::Scene* scene = runScene();
    ProbeNode* stage = ProbeNode::create("stage", nullptr);
    ProbeNode* hero = ProbeNode::create("hero", nullptr);
    stage->addChild(hero);
    scene->addChild(stage);
    stage->scheduleUpdate();
    hero->scheduleUpdate();
    ProbeAction* walk = ProbeAction::create(10.0f, nullptr);
    hero->runAction(walk);
    frames(1);

    // Pause the node and, recursively, all of its descendants.
    std::function<void(Node*)> pauseAll = [&](Node* node) {
        node->pauseSchedulerAndActions();
        for (Node* child : node->getChildren()) pauseAll(child);
    };
    pauseAll(stage);
    frames(3);
    EXPECT_EQ(stage->updates, 1);
    EXPECT_EQ(hero->updates, 1);
    EXPECT_EQ(walk->updates, 1);

    // A dialog added to the paused subtree animates and updates normally.
    ProbeNode* dialog = ProbeNode::create("dialog", nullptr);
    ProbeAction* popIn = ProbeAction::create(0.3f, nullptr);
    dialog->runAction(popIn);  // before it is added: waits for its enter
    dialog->scheduleUpdate();
    frames(1);
    EXPECT_EQ(popIn->updates, 0);
    stage->addChild(dialog);
    frames(2);
    EXPECT_EQ(dialog->updates, 2);
    EXPECT_EQ(popIn->updates, 2);
    EXPECT_EQ(hero->updates, 1);

    std::function<void(Node*)> resumeAll = [&](Node* node) {
        node->resumeSchedulerAndActions();
        for (Node* child : node->getChildren()) resumeAll(child);
    };
    resumeAll(stage);
    frames(1);
    EXPECT_EQ(hero->updates, 2);
    EXPECT_EQ(walk->updates, 2);
}

TEST_F(Lifecycle, HiddenNodesKeepTheirUpdatesAndActions)
{
    engine::Scene* scene = runScene();
    ProbeNode* node = ProbeNode::create("n", nullptr);
    scene->addChild(node);
    node->setVisible(false);
    node->scheduleUpdate();
    ProbeAction* action = ProbeAction::create(1.0f, nullptr);
    node->runAction(action);
    frames(2);
    EXPECT_EQ(node->updates, 2);
    EXPECT_EQ(action->updates, 2);
}

TEST_F(Lifecycle, ANodeMayRemoveItselfInsideItsOwnUpdate)
{
    struct Case { const char* what; bool cleanup; };
    for (const Case c : {Case{"with clean-up", true}, Case{"without clean-up", false}}) {
        SCOPED_TRACE(c.what);
        engine::Director::purge();
        engine::Scene* scene = runScene();
        journal.clear();
        ProbeNode* self = ProbeNode::create("self", &journal);
        ProbeNode* after = ProbeNode::create("after", nullptr);
        scene->addChild(self);
        scene->addChild(after);
        self->scheduleUpdate();
        after->scheduleUpdate();
        bool cleanup = c.cleanup;
        // The scene holds the only reference: removal releases the node inside its update.
        self->onUpdate = [cleanup](ProbeNode* node) {
            node->removeFromParentAndCleanup(cleanup);
            node->logUpdates = true;  // still alive here
        };
        frames(1);
        EXPECT_EQ(scene->getChildrenCount(), 1);
        EXPECT_EQ(after->updates, 1);  // the node after it was not skipped
        frames(2);
        EXPECT_EQ(after->updates, 3);
    }
}

TEST_F(Lifecycle, NodesUnscheduledOrRemovedDuringTheLoopAreSkippedThatFrame)
{
    engine::Scene* scene = runScene();
    ProbeNode* first = ProbeNode::create("first", nullptr);
    ProbeNode* second = ProbeNode::create("second", nullptr);
    ProbeNode* third = ProbeNode::create("third", nullptr);
    for (ProbeNode* n : {first, second, third}) {
        scene->addChild(n);
        n->scheduleUpdate();
    }
    // The first removes the second (destroying it) and unschedules the third.
    first->onUpdate = [&](ProbeNode*) {
        if (second) scene->removeChild(second, true);
        second = nullptr;
        third->unscheduleUpdate();
    };
    frames(1);
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(third->updates, 0);
    EXPECT_EQ(scene->getChildrenCount(), 2);
}
