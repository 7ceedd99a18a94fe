// Per-frame update order, priorities, timed selectors and the place of actions in a frame.
#include "SceneTestSupport.h"

#include "engine/Scene.h"
#include "engine/Scheduler.h"

using engine::Node;
using scenetest::Journal;
using scenetest::ProbeAction;
using scenetest::ProbeNode;
using scenetest::SceneTest;

namespace {

// The nodes of these tests are added after runScene(), which has already run one frame, so they
// enter a running scene at once and frames(1) is the first frame they see.
class SchedulerOrder : public SceneTest {};

// Counts the calls of its selectors with the time each one received.
class TimerNode : public Node {
public:
    // The node comes back autoreleased, so a test adds it to a parent to keep it beyond the next
    // drain of the pool.
    static TimerNode* create()
    {
        auto* node = new TimerNode();
        node->autorelease();
        return node;
    }
    void tick(float dt) { ticks.push_back(dt); }
    void other(float) { ++others; }
    std::vector<float> ticks;
    int others = 0;
};

} // namespace

TEST_F(SchedulerOrder, ActionsRunFirstThenUpdatesByPriorityThenSchedulingOrder)
{
    engine::Scene* scene = runScene();
    ProbeNode* a = ProbeNode::create("a", &journal);
    ProbeNode* b = ProbeNode::create("b", &journal);
    ProbeNode* c = ProbeNode::create("c", &journal);
    ProbeNode* early = ProbeNode::create("early", &journal);
    for (ProbeNode* n : {a, b, c, early}) {
        scene->addChild(n);
        n->logUpdates = true;
    }
    // b goes before a on purpose: with equal priority the expected order is that of scheduling,
    // not that of addChild().
    b->scheduleUpdate();
    a->scheduleUpdate();
    c->scheduleUpdateWithPriority(5);
    early->scheduleUpdateWithPriority(-3);
    a->scheduleUpdate();  // already scheduled: keeps its place
    ProbeAction* action = ProbeAction::create(1.0f, nullptr);
    action->onUpdate = [this](ProbeAction*, float) { journal.push_back("action"); };
    // c has the last update of the frame, yet its action is expected first: all actions step
    // before any update, not each beside its own node.
    c->runAction(action);
    // Entering the running scene has already written "enter" and "enterDone" lines for each node.
    journal.clear();
    frames(1);
    EXPECT_EQ(journal, (Journal{"action", "early:update", "b:update", "a:update", "c:update"}));
}

TEST_F(SchedulerOrder, NodesScheduledDuringTheFrameStartOnTheNextOne)
{
    engine::Scene* scene = runScene();
    ProbeNode* spawner = ProbeNode::create("spawner", nullptr);
    ProbeNode* spawned = ProbeNode::create("spawned", nullptr);
    scene->addChild(spawner);
    scene->addChild(spawned);
    spawner->scheduleUpdate();
    // This runs again in the second frame, where the repeated call changes nothing, so the count
    // still reaches just 1.
    spawner->onUpdate = [spawned](ProbeNode*) { spawned->scheduleUpdate(); };
    // The same from an action's step, which runs before the updates of its frame.
    ProbeNode* byAction = ProbeNode::create("byAction", nullptr);
    scene->addChild(byAction);
    // With no duration the action does its work in the first frame's step, ahead of that frame's
    // updates, and byAction must still wait for the second frame.
    ProbeAction* starter = ProbeAction::create(0.0f, nullptr);
    starter->onUpdate = [byAction](ProbeAction*, float) { byAction->scheduleUpdate(); };
    byAction->runAction(starter);
    frames(1);
    EXPECT_EQ(spawned->updates, 0);
    EXPECT_EQ(byAction->updates, 0);
    frames(1);
    EXPECT_EQ(spawned->updates, 1);
    EXPECT_EQ(byAction->updates, 1);
}

TEST_F(SchedulerOrder, UpdatesReceiveTheFrameTime)
{
    engine::Scene* scene = runScene();
    ProbeNode* node = ProbeNode::create("n", nullptr);
    scene->addChild(node);
    node->scheduleUpdate();
    frames(1, 0.25f);
    // lastDt starts at -1, so an update that never came would fail here too.
    EXPECT_FLOAT_EQ(node->lastDt, 0.25f);
}

TEST_F(SchedulerOrder, TimedSelectorsHonourIntervalRepeatAndDelay)
{
    struct Case {
        const char* what;
        float interval;
        // Counts the calls after the first: 2 gives three calls, 0 gives one.
        unsigned repeat;
        float delay;
        int frames;             // at 0.1 s each
        std::vector<int> callFrames;  // 1-based frame numbers of the calls
    };
    // The frame numbers follow from 0.1 s steps. An interval of 0.25 s is first passed at 0.3 s,
    // in frame 3; the next call is in frame 6, not 5, because the 0.05 s left over is dropped and
    // counting starts again from zero. In the third case the delay of 0.15 s is passed in frame 2,
    // two more calls follow in frames 4 and 6, and frames 7 to 10 show that no others come.
    const Case cases[] = {
        {"every frame", 0.0f, engine::kRepeatForever, 0.0f, 3, {1, 2, 3}},
        {"every 0.25 s", 0.25f, engine::kRepeatForever, 0.0f, 7, {3, 6}},
        {"delay then every 0.15 s, twice more", 0.15f, 2, 0.15f, 10, {2, 4, 6}},
        {"once after 0.25 s", 0.0f, 0, 0.25f, 6, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the previous case's scene with its node and timers, so every case starts counting
        // from its own first frame.
        engine::Director::purge();
        engine::Scene* scene = runScene();
        TimerNode* node = TimerNode::create();
        scene->addChild(node);
        node->schedule(schedule_selector(TimerNode::tick), c.interval, c.repeat, c.delay);
        std::vector<int> calls;
        for (int f = 1; f <= c.frames; ++f) {
            std::size_t before = node->ticks.size();
            director()->mainLoop(0.1f);
            // Records a frame once however many calls it brought.
            if (node->ticks.size() > before) calls.push_back(f);
        }
        EXPECT_EQ(calls, c.callFrames);
    }
}

TEST_F(SchedulerOrder, SelectorsPauseWithTheirNodeAndCanBeRemovedFromInsideTheCall)
{
    engine::Scene* scene = runScene();
    TimerNode* node = TimerNode::create();
    scene->addChild(node);
    node->schedule(schedule_selector(TimerNode::tick));
    node->schedule(schedule_selector(TimerNode::other));
    frames(1);
    node->pauseSchedulerAndActions();
    frames(2);
    // The one tick is from the frame before the pause; the two paused frames add none.
    EXPECT_EQ(node->ticks.size(), 1u);
    node->resumeSchedulerAndActions();
    frames(1);
    EXPECT_EQ(node->ticks.size(), 2u);

    // A function timer that unschedules itself runs exactly once.
    int calls = 0;
    director()->getScheduler()->schedule([&](float) {
        ++calls;
        // The timer repeats forever, so only this removal, made while its own call is running, can
        // hold the count at 1. Name and target together identify it.
        director()->getScheduler()->unschedule("once", node);
    }, node, "once", 0.0f, engine::kRepeatForever, 0.0f, false);
    frames(3);
    EXPECT_EQ(calls, 1);

    node->unschedule(schedule_selector(TimerNode::tick));
    frames(1);
    // tick ran once before the pause, once after it and three times beside the function timer: 5.
    // The last frame comes after its removal and reaches only other, which makes 6.
    EXPECT_EQ(node->ticks.size(), 5u);
    EXPECT_EQ(node->others, 6);
    EXPECT_FALSE(director()->getScheduler()->isScheduled(schedule_selector(TimerNode::tick), node));
}
