// Steady frames allocate nothing: the program's operator new counts every allocation.
#include <random>

#include "AllocationCounter.h"
#include "SceneTestSupport.h"

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"

using engine::Node;
using scenetest::ProbeAction;
using scenetest::ProbeNode;
using scenetest::SceneTest;

namespace {

// Claims touches on the left half, like a stick.
class StickLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(StickLayer)
    bool ccTouchBegan(engine::Touch* touch, engine::Event*) override { return touch->getLocation().x < 400; }
    // Keeps the last position so the test can check at the end that moves still reached the layer
    // that claimed the touch.
    void ccTouchMoved(engine::Touch* touch, engine::Event*) override { last = touch->getLocation(); }
    engine::Vec2 last;
};

class Allocations : public SceneTest {};

} // namespace

TEST_F(Allocations, AFrameOfAnUnchangedSceneAllocatesNothing)
{
    scenetest::RecordingRenderer renderer;
    // Room for the recorded quads is taken up front, so the recorder's own list is no source of
    // allocations in the measured frames.
    renderer.quads.reserve(16);
    director()->setRenderer(&renderer);
    engine::Scene* scene = engine::Scene::create();
    StickLayer* hud = StickLayer::create();
    hud->setTouchEnabled(true);
    scene->addChild(hud, 1);
    Node* map = Node::create();
    scene->addChild(map, 0);

    // Movers that update, run long actions and take a new depth every frame.
    std::vector<ProbeNode*> movers;
    for (int i = 0; i < 200; ++i) {
        ProbeNode* mover = ProbeNode::create("m", nullptr);
        mover->scheduleUpdate();
        mover->runAction(ProbeAction::create(1000.0f, nullptr));
        mover->onUpdate = [i](ProbeNode* self) {
            // The step of 7 per update gives each mover a different y, and so a different z-order,
            // every frame. With updates at 3 and i at 10, y is (21 + 130) % 480 = 151 and the
            // z-order 2147483496. Since y stays within 0 to 479, the subtraction cannot leave the
            // range of int, and a lower y means a higher z-order.
            int y = (self->updates * 7 + i * 13) % 480;
            self->setPosition(static_cast<float>(i), static_cast<float>(y));
            self->setZOrder(2147483647 - y);
        };
        map->addChild(mover, 0);
        movers.push_back(mover);
    }
    // An animation node that rebuilds its children from prepared parts every frame.
    ProbeNode* animation = ProbeNode::create("anim", nullptr);
    std::vector<Node*> parts;
    for (int i = 0; i < 8; ++i) {
        Node* part = Node::create();
        // The test holds its own reference, because the animation drops all its children every
        // frame and the same eight nodes must survive to be added again.
        part->retain();
        parts.push_back(part);
    }
    animation->scheduleUpdate();
    animation->onUpdate = [&parts](ProbeNode* self) {
        self->removeAllChildrenWithCleanup(true);
        for (std::size_t i = 0; i < parts.size(); ++i) self->addChild(parts[i], static_cast<int>(i % 3));
    };
    map->addChild(animation);
    director()->runWithScene(scene);
    // The scene only becomes the running one in this frame, so it has to pass before the first
    // touch can find the layer.
    director()->mainLoop(1.0f / 60.0f);

    engine::TouchDispatcher* touches = director()->getTouchDispatcher();
    // This x is below 400, so the layer claims touch 1 and holds it through all the frames. The
    // taps at x 700 are refused, which covers the unclaimed path too.
    touches->dispatchTouch(1, engine::TouchPhase::Began, engine::Vec2(95, 95));
    auto frame = [&](int i) {
        touches->dispatchTouch(1, engine::TouchPhase::Moved, engine::Vec2(95.0f + i % 10, 95));
        touches->dispatchTouch(2, engine::TouchPhase::Began, engine::Vec2(700, 90));  // a tap
        touches->dispatchTouch(2, engine::TouchPhase::Ended, engine::Vec2(700, 90));
        director()->mainLoop(1.0f / 60.0f);
    };
    for (int i = 0; i < 30; ++i) frame(i);  // warm-up: every buffer reaches its size

    const uint64_t before = testsupport::allocationCount();
    for (int i = 30; i < 130; ++i) frame(i);
    // The difference is stored before the first check, so nothing the checks do can add to it.
    const uint64_t allocations = testsupport::allocationCount() - before;

    EXPECT_EQ(allocations, 0u);
    // One frame before the touches, 30 of warm-up and 100 measured make 131 updates.
    EXPECT_EQ(movers[0]->updates, 131);
    EXPECT_EQ(animation->getChildrenCount(), 8);
    // The last frame has i = 129, so the final move went to 95 + 9 = 104.
    EXPECT_EQ(hud->last.x, 95.0f + 129 % 10);
    director()->setRenderer(nullptr);
    // The scene tree goes first, while the parts are still held; only then does the test give up
    // its references. The renderer is a local object, so the director lets go of it before that.
    engine::Director::purge();
    for (Node* part : parts) part->release();
}

TEST_F(Allocations, ChildrenLeavingAndEnteringInFramesNeverDrawnKeepTheirStorage)
{
    // No renderer, so nothing sorts the children: the gaps removals leave must still be
    // reused, as a headless battle fires and spends bullets.
    engine::Scene* scene = runScene();
    Node* map = Node::create();
    scene->addChild(map);
    std::vector<Node*> live, spare;
    for (int i = 0; i < 100; ++i) {
        Node* node = Node::create();
        node->retain();
        (i < 60 ? live : spare).push_back(node);
        if (i < 60) map->addChild(node, i * 7 % 50);
    }
    // The fixed seed makes every run remove and add the same nodes.
    std::mt19937 random(7);
    auto frame = [&] {
        for (int i = 0; i < 5; ++i) {
            std::size_t index = random() % live.size();
            live[index]->removeFromParent();
            // The node is saved in spare before its slot is overwritten by the last one. Filling
            // the gap this way also works when the index is the last slot.
            spare.push_back(live[index]);
            live[index] = live.back();
            live.pop_back();
        }
        for (int i = 0; i < 5; ++i) {
            // Taking from the front brings back the nodes that have been out longest. The spare
            // list swings between 40 and 45 entries, so its storage stops growing during the
            // warm-up.
            map->addChild(spare.front(), static_cast<int>(random() % 50));
            live.push_back(spare.front());
            spare.erase(spare.begin());
        }
        director()->mainLoop(1.0f / 60.0f);
    };
    for (int i = 0; i < 50; ++i) frame();  // warm-up
    const uint64_t before = testsupport::allocationCount();
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_EQ(testsupport::allocationCount() - before, 0u);
    EXPECT_EQ(map->getChildrenCount(), 60);
    engine::Director::purge();
    for (Node* node : live) node->release();
    for (Node* node : spare) node->release();
}
