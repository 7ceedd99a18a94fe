/*
 * Checks how reference-counted objects live and die, using a probe class that counts its
 * destructions in a shared counter. Tests that read the counter set it to 0 first.
 */
#include <gtest/gtest.h>

#include "engine/AutoreleasePool.h"
#include "engine/Ref.h"

namespace {

int destroyed = 0;

class Probe : public engine::Ref {
public:
    ~Probe() override { ++destroyed; }
    bool init() { return initOk; }
    ENGINE_CREATE_FUNC(Probe)
    static bool initOk;
};
bool Probe::initOk = true;

TEST(Ref, AutoreleasedObjectLivesUntilDrainUnlessRetained)
{
    destroyed = 0;
    Probe* kept = Probe::create();
    Probe* dropped = Probe::create();
    kept->retain();
    // One reference from creation, which the pool gives up when drained, and one from retain.
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    (void)dropped;
    kept->release();
    EXPECT_EQ(destroyed, 2);
}

TEST(Ref, CreateYieldsNothingWhenInitFails)
{
    destroyed = 0;
    Probe::initOk = false;
    EXPECT_EQ(Probe::create(), nullptr);
    Probe::initOk = true;
    // The object was built before init failed, so create has to destroy it.
    EXPECT_EQ(destroyed, 1);
}

TEST(Ref, RetainAssignKeepsSameObjectAndSwapsOthers)
{
    Probe* a = new Probe();
    Probe* b = new Probe();
    Probe* slot = nullptr;
    engine::retainAssign(slot, a);
    engine::retainAssign(slot, a);
    // One reference from new and one from the slot. Assigning the same object again must not add a
    // third.
    EXPECT_EQ(a->getReferenceCount(), 2u);
    engine::retainAssign(slot, b);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 2u);
    engine::safeRelease(slot);
    a->release();
    b->release();
}

} // namespace
