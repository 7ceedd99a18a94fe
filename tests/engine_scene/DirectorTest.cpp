// Scene changes, fade transitions, the exact-fit design resolution and the frame loop's
// start, stop and end.
#include <thread>

#include "SceneTestSupport.h"

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "engine/Transition.h"

using engine::Scene;
using engine::Vec2;
using scenetest::Journal;
using scenetest::ProbeNode;
using scenetest::SceneTest;

namespace {

class DirectorFlow : public SceneTest {
protected:
    // A scene holding one probe node (scheduled, logging its updates).
    Scene* probeScene(const std::string& name, ProbeNode** probe)
    {
        // The caller gets no reference of its own: the scene must be handed to the director before
        // frames run, and a test that reads the probe after its scene has gone must retain it
        // first.
        Scene* scene = Scene::create();
        ProbeNode* node = ProbeNode::create(name, &journal);
        node->logUpdates = true;
        node->scheduleUpdate();
        scene->addChild(node);
        if (probe) *probe = node;
        return scene;
    }
};

// Claims every touch and counts them.
class CountingLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(CountingLayer)
    bool ccTouchBegan(engine::Touch*, engine::Event*) override { ++began; return true; }
    // Ends arrive only for touches this layer claimed, so the two counters together show which
    // touches it owned.
    void ccTouchEnded(engine::Touch*, engine::Event*) override { ++ended; }
    int began = 0;
    int ended = 0;
};

} // namespace

TEST_F(DirectorFlow, ReplaceSceneTakesEffectAtTheStartOfTheNextFrame)
{
    ProbeNode* oldProbe = nullptr;
    ProbeNode* newProbe = nullptr;
    Scene* first = probeScene("old", &oldProbe);
    director()->runWithScene(first);
    // The call only queues the scene; even the very first one waits for a frame to start.
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), first);
    oldProbe->retain();

    Scene* second = probeScene("new", &newProbe);
    oldProbe->onUpdate = [this, second](ProbeNode*) {
        // The condition keeps the request to a single one: it is skipped while a scene is waiting
        // and once the second one runs.
        if (!director()->getNextScene() && director()->getRunningScene() != second) director()->replaceScene(second);
    };
    // Drops the entries of the first frame, so that the list below starts with the update that
    // asks for the change.
    journal.clear();
    frames(1);  // the old scene's frame goes on after the call
    EXPECT_EQ(director()->getRunningScene(), first);
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_EQ(journal, (Journal{"old:update",                              // asks for the change
                                "old:exitStart", "old:exit", "old:cleanup",  // next frame: old leaves
                                "new:enter", "new:enterDone", "new:update"}));
    EXPECT_EQ(oldProbe->getReferenceCount(), 1u);  // the old scene is gone, only we hold it
    EXPECT_EQ(oldProbe->getParent(), nullptr);
    oldProbe->release();
}

TEST_F(DirectorFlow, AFadeKeepsTheOutgoingSceneUpdatingAndEntersTheIncomingAtItsStart)
{
    ProbeNode* outProbe = nullptr;
    ProbeNode* inProbe = nullptr;
    director()->runWithScene(probeScene("out", &outProbe));
    frames(1);
    outProbe->retain();  // read after its scene is gone
    Scene* next = probeScene("in", &inProbe);
    engine::TransitionFade* fade = engine::TransitionFade::create(0.4f, next);
    director()->replaceScene(fade);
    journal.clear();
    frames(1);
    EXPECT_TRUE(director()->isInTransition());
    // The outgoing scene has only begun to exit and the incoming one has entered without
    // finishing. Both still update, the outgoing one first.
    EXPECT_EQ(journal, (Journal{"out:exitStart", "in:enter", "out:update", "in:update"}));
    EXPECT_TRUE(outProbe->isRunning());

    // A node added to the incoming scene during the fade finishes entering with the scene.
    ProbeNode* late = ProbeNode::create("late", &journal);
    next->addChild(late);
    EXPECT_EQ(journal.back(), "late:enter");

    // 0.4 s at 1/60 s: 24 frames of transition, the hand-over at the start of the 25th.
    frames(23);
    EXPECT_EQ(director()->getRunningScene(), fade);
    // One update came before the fade and 24 during it; the incoming probe has only the 24.
    EXPECT_EQ(outProbe->updates, 1 + 24);
    EXPECT_EQ(inProbe->updates, 24);
    journal.clear();
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_FALSE(director()->isInTransition());
    // The outgoing scene exits before the incoming one finishes entering, and its clean-up follows
    // after that. It gets no update in this frame, so its count stays at 25 while the incoming
    // probe also reaches 25.
    EXPECT_EQ(journal, (Journal{"out:exit", "in:enterDone", "late:enterDone", "out:cleanup", "in:update"}));
    EXPECT_EQ(inProbe->updates, 25);
    EXPECT_EQ(outProbe->updates, 25);
    EXPECT_EQ(outProbe->getReferenceCount(), 1u);
    outProbe->release();
}

TEST_F(DirectorFlow, TheFadeDrawsTheOldSceneThenTheNewUnderABlackVeil)
{
    scenetest::RecordingRenderer renderer;
    director()->setRenderer(&renderer);
    director()->runWithScene(Scene::create());
    frames(1);
    engine::TransitionFade* fade = engine::TransitionFade::create(0.4f, Scene::create());
    director()->replaceScene(fade);
    std::vector<int> alphas;
    for (int i = 0; i < 25; ++i) {
        frames(1);
        // Both scenes are empty, so a recorded quad can only come from the fade. The veil is drawn
        // last, which is why the last quad is read.
        alphas.push_back(renderer.quads.empty() ? 0 : renderer.quads.back().bl.color.a);
        if (!renderer.quads.empty()) {
            EXPECT_EQ(renderer.quads.back().bl.color.r, 0);
            EXPECT_EQ(renderer.quads.back().tr.position, Vec2(800, 480));
        }
    }
    // Index 11 is the 12th frame, where the first half ends and the alpha reaches 255. The checks
    // below compare two frames of the rising half and two of the falling half.
    EXPECT_EQ(alphas[11], 255 * 12 / 12);  // full black at the half (frame 12 of 24)
    EXPECT_LT(alphas[0], alphas[5]);
    EXPECT_GT(alphas[17], alphas[22]);
    EXPECT_EQ(alphas[24], 0);               // after the hand-over: no veil
    // One frame ran before the fade and 25 in the loop. Each begin must have its matching end,
    // also in the frames where the scene changes.
    EXPECT_EQ(renderer.framesBegun, 26);
    EXPECT_EQ(renderer.framesEnded, 26);
    director()->setRenderer(nullptr);
}

TEST_F(DirectorFlow, NoNewTouchesDuringATransition)
{
    Scene* first = Scene::create();
    CountingLayer* oldLayer = CountingLayer::create();
    oldLayer->setTouchEnabled(true);
    first->addChild(oldLayer);
    director()->runWithScene(first);
    frames(1);
    engine::TouchDispatcher* touches = director()->getTouchDispatcher();
    touches->dispatchTouch(1, engine::TouchPhase::Began, Vec2(5, 5));  // claimed before the fade

    Scene* second = Scene::create();
    CountingLayer* newLayer = CountingLayer::create();
    newLayer->setTouchEnabled(true);
    second->addChild(newLayer);
    director()->replaceScene(engine::TransitionFade::create(0.1f, second));
    frames(1);
    // This touch starts during the fade, so neither layer may claim it and its end goes nowhere.
    touches->dispatchTouch(2, engine::TouchPhase::Began, Vec2(5, 5));
    touches->dispatchTouch(1, engine::TouchPhase::Ended, Vec2(5, 5));
    touches->dispatchTouch(2, engine::TouchPhase::Ended, Vec2(5, 5));
    EXPECT_EQ(oldLayer->began, 1);
    EXPECT_EQ(oldLayer->ended, 1);  // the claim made before the fade completes
    EXPECT_EQ(newLayer->began, 0);

    // A fade of 0.1 s takes about six frames at 1/60 s, so ten more are enough to finish it.
    frames(10);
    EXPECT_FALSE(director()->isInTransition());
    touches->dispatchTouch(3, engine::TouchPhase::Began, Vec2(5, 5));
    EXPECT_EQ(newLayer->began, 1);
}

TEST_F(DirectorFlow, ExactFitStretchesEachAxisOnItsOwn)
{
    struct Case { float frameW, frameH; Vec2 pixel, design; };
    // Pixels count down from the top and design units up from the bottom. In the 1600 by 480
    // window the scales are 2 and 1, so pixel (400, 120) becomes x = 400 / 2 = 200 and y = 480 -
    // 120 = 360.
    const Case cases[] = {
        {800, 480, {0, 0}, {0, 480}},
        {800, 480, {800, 480}, {800, 0}},
        {1600, 480, {400, 120}, {200, 360}},
        {1280, 720, {640, 360}, {400, 240}},
        {1024, 768, {1024, 0}, {800, 480}},
    };
    for (const Case& c : cases) {
        director()->setFrameSize(c.frameW, c.frameH);
        director()->setDesignResolutionSize(800, 480);
        EXPECT_FLOAT_EQ(director()->getScaleX(), c.frameW / 800.0f);
        EXPECT_FLOAT_EQ(director()->getScaleY(), c.frameH / 480.0f);
        Vec2 design = director()->convertToDesign(c.pixel);
        // Scales such as 1024 / 800 = 1.28 have no exact float value, so the results are compared
        // with a small tolerance, here and on the way back.
        EXPECT_NEAR(design.x, c.design.x, 1e-3f);
        EXPECT_NEAR(design.y, c.design.y, 1e-3f);
        Vec2 back = director()->convertToWindow(design);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-3f);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-3f);
    }
    // The last window was 1024 by 768, yet the reported size is still that of the design.
    EXPECT_EQ(director()->getWinSize(), engine::Size(800, 480));
}

TEST_F(DirectorFlow, StoppedLoopDoesNothingAndTheFirstFrameAfterResumingHasZeroTime)
{
    ProbeNode* probe = nullptr;
    director()->runWithScene(probeScene("p", &probe));
    frames(1);
    director()->stopAnimation();
    frames(3);
    EXPECT_EQ(probe->updates, 1);
    // Stopped frames are not counted either, so the total stays at the one frame before the stop.
    EXPECT_EQ(director()->getTotalFrames(), 1u);
    director()->startAnimation();
    frames(1, 0.5f);
    EXPECT_EQ(probe->updates, 2);
    // The frame does run, but the 0.5 s passed to it is dropped, so time spent stopped never
    // reaches the nodes as one large step.
    EXPECT_FLOAT_EQ(probe->lastDt, 0.0f);
    frames(1, 0.5f);
    EXPECT_FLOAT_EQ(probe->lastDt, 0.5f);
}

TEST_F(DirectorFlow, EndMayBeRequestedFromAnotherThread)
{
    ProbeNode* probe = nullptr;
    director()->runWithScene(probeScene("p", &probe));
    frames(1);
    std::thread javaSide([this] { director()->end(); });
    // Joining here guarantees that the request is in place before it is read.
    javaSide.join();
    EXPECT_TRUE(director()->isEndRequested());
    frames(1);
    // The frame after the request no longer updates the scene. The probe is read before the purge,
    // since the test holds no reference to it.
    EXPECT_EQ(probe->updates, 1);
    engine::Director::purge();
    EXPECT_FALSE(director()->isEndRequested());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

TEST_F(DirectorFlow, ASceneChangeDuringAFadeFirstCompletesTheFade)
{
    ProbeNode* a = nullptr;
    ProbeNode* b = nullptr;
    ProbeNode* c = nullptr;
    director()->runWithScene(probeScene("a", &a));
    frames(1);
    Scene* sceneB = probeScene("b", &b);
    director()->replaceScene(engine::TransitionFade::create(1.0f, sceneB));
    // Three of about sixty frames leave the fade well short of its end.
    frames(3);
    Scene* sceneC = probeScene("c", &c);
    b->retain();
    director()->replaceScene(sceneC);
    journal.clear();
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), sceneC);
    // The beginning of a's exit and b's enter happened when the fade started, before the journal
    // was cleared. Scene b still finishes entering before it starts to leave, so its call-backs
    // stay paired although it never ran alone.
    EXPECT_EQ(journal, (Journal{"a:exit", "b:enterDone", "a:cleanup",            // the fade ends
                                "b:exitStart", "b:exit", "b:cleanup",            // then b leaves
                                "c:enter", "c:enterDone", "c:update"}));
    // A fade that is cut short must also turn touches back on, or the new scene would get none.
    EXPECT_TRUE(director()->getTouchDispatcher()->isDispatchEvents());
    EXPECT_EQ(b->getReferenceCount(), 1u);
    b->release();
}
