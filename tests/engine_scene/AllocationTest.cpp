// Steady frames allocate nothing: the program's operator new counts while a flag is on.
#include <atomic>
#include <cstdlib>
#include <new>

#include "SceneTestSupport.h"

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"

// The replacement operators below pair malloc with free themselves; GCC cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* countedAlloc(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    void* p = std::malloc(size ? size : 1);
    return p;
}

} // namespace

void* operator new(std::size_t size)
{
    void* p = countedAlloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t size)
{
    void* p = countedAlloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return countedAlloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return countedAlloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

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
    void ccTouchMoved(engine::Touch* touch, engine::Event*) override { last = touch->getLocation(); }
    engine::Vec2 last;
};

class Allocations : public SceneTest {};

} // namespace

TEST_F(Allocations, AFrameOfAnUnchangedSceneAllocatesNothing)
{
    scenetest::RecordingRenderer renderer;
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
    director()->mainLoop(1.0f / 60.0f);

    engine::TouchDispatcher* touches = director()->getTouchDispatcher();
    touches->dispatchTouch(1, engine::TouchPhase::Began, engine::Vec2(95, 95));
    auto frame = [&](int i) {
        touches->dispatchTouch(1, engine::TouchPhase::Moved, engine::Vec2(95.0f + i % 10, 95));
        touches->dispatchTouch(2, engine::TouchPhase::Began, engine::Vec2(700, 90));  // a tap
        touches->dispatchTouch(2, engine::TouchPhase::Ended, engine::Vec2(700, 90));
        director()->mainLoop(1.0f / 60.0f);
    };
    for (int i = 0; i < 30; ++i) frame(i);  // warm-up: every buffer reaches its size

    g_allocations = 0;
    g_counting = true;
    for (int i = 30; i < 130; ++i) frame(i);
    g_counting = false;

    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(movers[0]->updates, 131);
    EXPECT_EQ(animation->getChildrenCount(), 8);
    EXPECT_EQ(hud->last.x, 95.0f + 129 % 10);
    director()->setRenderer(nullptr);
    engine::Director::purge();
    for (Node* part : parts) part->release();
}
