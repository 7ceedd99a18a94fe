// Steady action steps allocate nothing: this test program replaces the global operator new
// and counts calls while a flag is on, around the action manager's per-frame update.
#include "ActionTestSupport.h"

#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> countingAllocations{false};
std::atomic<long> allocations{0};

void* allocate(std::size_t size)
{
    if (countingAllocations.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;
using actions_test::RunningScene;

namespace {

class ActionAllocation : public RunningScene {};

TEST_F(ActionAllocation, SteadyStepsOfEveryKindOfActionAllocateNothing)
{
    int calls = 0;
    for (int i = 0; i < 50; ++i) {
        NodeRGBA* node = addNode();
        node->runAction(RepeatForever::create(Sequence::create(
            {MoveTo::create(0.3f, Vec2(float(i), 10)), ScaleTo::create(0.2f, 1.5f, 0.5f),
             RotateTo::create(0.4f, 180.0f), FadeOut::create(0.1f), FadeIn::create(0.1f),
             TintTo::create(0.1f, 10, 20, 30), Place::create(Vec2(1, 2)), Hide::create(), Show::create(),
             CallFunc::create([&calls] { ++calls; }),
             CallFuncN::create([&calls](Node*) { ++calls; }), DelayTime::create(0.05f),
             EaseBackOut::create(MoveTo::create(0.2f, Vec2(3, 4))),
             EaseExponentialIn::create(MoveTo::create(0.2f, Vec2(5, 6))),
             EaseExponentialOut::create(FadeTo::create(0.2f, 9)),
             EaseSineOut::create(RotateTo::create(0.2f, 30.0f)),
             Repeat::create(Sequence::create(DelayTime::create(0.02f), CallFunc::create([&calls] { ++calls; })), 5),
             BezierTo::create(0.2f, BezierConfig{Vec2(1, 1), Vec2(2, 3), Vec2(4, 5)})})));
        node->runAction(RepeatForever::create(
            Spawn::create(RotateTo::create(0.5f, 90.0f), Repeat::create(ScaleTo::create(0.1f, 2.0f), 4))));
    }
    ActionManager* manager = director_->getActionManager();
    for (int i = 0; i < 60; ++i) manager->update(1.0f / 60.0f);  // warm-up: first steps

    const int before = calls;
    allocations = 0;
    countingAllocations = true;
    for (int i = 0; i < 600; ++i) manager->update(1.0f / 60.0f);
    countingAllocations = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(calls, before);  // the call-backs really ran while counting
}

} // namespace
