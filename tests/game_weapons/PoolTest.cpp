// The pools: the free-index stack, the circular search, doubling growth, and "free exactly
// when it has no parent".
#include "WeaponTestSupport.h"

#include "engine/Node.h"
#include "engine/LabelAtlas.h"
#include "sprite/ActionSprite.h"
#include "sprite/EnemyHurtFS.h"
#include "extension/advance/NodePool.h"

using namespace weapontest;

namespace {

// Checks how the shared pools find a free object, when they grow and how objects come back. A
// request is served from a stack of up to 64 free indices, then by a circular search through the
// array, and when both fail the array doubles. Having no parent is what makes an object free, so
// taking one does not reserve it until it is added to a node. The tests count from a pool in its
// starting state of 512 objects with 64 on the stack.
class PoolTest : public WeaponTest {
protected:
    // Takes n bullets and parks each under `holder` so none is free.
    std::vector<Bullet*> takeAndHold(int n, engine::Node* holder)
    {
        // Attaching at once matters beyond the first 64: a bullet without a parent would still
        // look free to the circular search and could be handed out twice.
        std::vector<Bullet*> out;
        for (int i = 0; i < n; ++i) {
            Bullet* b = BulletPool::shared()->getBullet();
            holder->addChild(b);
            out.push_back(b);
        }
        return out;
    }
};

TEST_F(PoolTest, StartsWith512ObjectsAndTheFirst64IndicesOnTheStack)
{
    BulletPool* pool = BulletPool::shared();
    EXPECT_EQ(pool->getArray()->count(), 512u);
    EXPECT_EQ(pool->getFreeCount(), 64);
    // The stack hands out the top first: 63, 62, ...
    EXPECT_EQ(pool->getBullet()->getIndex(), 63);
    EXPECT_EQ(pool->getBullet()->getIndex(), 62);
    // The index is the object's position in the array. The stack stores indices, so a mismatch
    // would hand out the wrong object.
    for (int i = 0; i < 512; ++i)
        EXPECT_EQ(static_cast<Bullet*>(pool->getArray()->objectAtIndex(i))->getIndex(), i);
}

TEST_F(PoolTest, The513thBulletHeldGrowsThePoolTo1024AndComesFromTheNewIndices)
{
    engine::Node* holder = engine::Node::create();
    // 64 come from the stack and the other 448 from the search, so the array is used up completely
    // before it has to grow.
    std::vector<Bullet*> held = takeAndHold(512, holder);
    EXPECT_EQ(BulletPool::shared()->getArray()->count(), 512u);
    Bullet* next = BulletPool::shared()->getBullet();
    EXPECT_EQ(BulletPool::shared()->getArray()->count(), 1024u);
    EXPECT_EQ(next->getIndex(), 575);  // top of the 64 new indices 512..575
    EXPECT_EQ(next->getParent(), nullptr);
    // The old objects kept their places; every object sits at its own index.
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ(static_cast<Bullet*>(BulletPool::shared()->getArray()->objectAtIndex(i))->getIndex(), i);
    // Detaching the bullets makes them free by the parent rule, without putting their indices on
    // the stack.
    holder->removeAllChildren();
}

TEST_F(PoolTest, A65thFreeIsNotRecordedButTheCircularSearchFindsIt)
{
    engine::Node* holder = engine::Node::create();
    std::vector<Bullet*> held = takeAndHold(512, holder);  // stack empty, nothing free
    BulletPool* pool = BulletPool::shared();
    ASSERT_EQ(pool->getFreeCount(), 0);
    // Free 65 bullets: the last one does not fit on the stack.
    for (int i = 0; i < 65; ++i) {
        // Detach first, then free: handing back a bullet that still has a parent is reported as an
        // error.
        held[i]->removeFromParent();
        pool->freeBullet(held[i]);
    }
    EXPECT_EQ(pool->getFreeCount(), 64);
    // Takes the 64 recorded bullets back out and attaches them, which leaves held[64] as the one
    // free bullet in the pool.
    std::vector<Bullet*> again = takeAndHold(64, holder);
    EXPECT_EQ(pool->getFreeCount(), 0);
    // The 65th comes from the circular search, without growing.
    Bullet* found = pool->getBullet();
    EXPECT_EQ(found, held[64]);
    // The search leaves its start at the index it found, not at the beginning of the array.
    EXPECT_EQ(pool->getScanStart(), held[64]->getIndex());
    EXPECT_EQ(pool->getArray()->count(), 512u);
    holder->removeAllChildren();
}

TEST_F(PoolTest, TheDamageNumberPoolGrowsLikeTheBulletPool)
{
    EnemyHurtFSPool* pool = EnemyHurtFSPool::shared();
    ASSERT_EQ(pool->getArray()->count(), 512u);
    engine::Node* holder = engine::Node::create();
    for (int i = 0; i < 512; ++i) holder->addChild(pool->getEnemyHurtFS());
    EnemyHurtFS* next = pool->getEnemyHurtFS();
    EXPECT_EQ(pool->getArray()->count(), 1024u);
    // Same arithmetic as for bullets: growth adds indices 512..1023, stacks the first 64 of them,
    // and 575 is on top.
    EXPECT_EQ(next->getIndex(), 575);
    EXPECT_EQ(next->getParent(), nullptr);
    holder->removeAllChildren();
}

// A pool filled by hand (the per-class enemy pools): no factory, nothing made up front.
struct IndexedNode : engine::Node {
    // Stays -1 until put() assigns the position in the pool.
    int index = -1;
    int getIndex() const { return index; }
    void setIndex(int i) { index = i; }
    static IndexedNode* make()
    {
        auto* node = new IndexedNode();
        node->init();
        // The caller gets no reference of its own to release. The count of 2 checked below is the
        // one from creation, still waiting for the autorelease, plus the pool's.
        node->autorelease();
        return node;
    }
};

TEST_F(PoolTest, APoolFilledByHandHandsOutItsLastFreeObjectOrNothing)
{
    // The null factory means the pool cannot make objects itself; the two texts are what put()
    // logs for null and give() for an attached node.
    auto* pool = new NodePool<IndexedNode>(nullptr, "node is null!", "node cannot have parent!");
    IndexedNode* nodes[3] = {IndexedNode::make(), IndexedNode::make(), IndexedNode::make()};
    for (IndexedNode* n : nodes) pool->put(n);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(nodes[i]->getIndex(), i);
        EXPECT_EQ(pool->objectAt(i), nodes[i]);
    }
    EXPECT_EQ(nodes[0]->getReferenceCount(), 2u) << "the pool keeps its own reference";

    engine::Node* holder = engine::Node::create();
    // lastFree() looks from the highest index down and does not take the node out: nodes[2] would
    // be returned again until it gets a parent.
    EXPECT_EQ(pool->lastFree(), nodes[2]);
    holder->addChild(nodes[2]);
    EXPECT_EQ(pool->lastFree(), nodes[1]);
    holder->addChild(nodes[0]);
    holder->addChild(nodes[1]);
    // With all three attached the answer is null; there is no growth without a factory.
    EXPECT_EQ(pool->lastFree(), nullptr);
    nodes[0]->removeFromParent();
    EXPECT_EQ(pool->lastFree(), nodes[0]);

    // Must exist before the two faulty calls, since it collects what is logged from here on.
    engine::LogCapture log;
    pool->put(nullptr);
    pool->give(nodes[1]);
    EXPECT_TRUE(log.contains("Assert failed: node is null!"));
    EXPECT_TRUE(log.contains("Assert failed: node cannot have parent!"));
    // The rejected null took no place in the array.
    EXPECT_EQ(pool->getArray()->count(), 3u);
    holder->removeAllChildren();
    // The pool was created with new and not autoreleased, so this gives up the test's own
    // reference.
    pool->release();
}

TEST_F(PoolTest, ABulletIsFreeExactlyWhenItHasNoParent)
{
    BulletPool* pool = BulletPool::shared();
    Bullet* b = pool->getBullet();
    // Being handed out changes nothing by itself; the bullet stops being free when the holder
    // adopts it.
    EXPECT_TRUE(pool->isObjectFree(b));
    engine::Node* holder = engine::Node::create();
    holder->addChild(b);
    EXPECT_FALSE(pool->isObjectFree(b));
    b->removeFromParent();
    EXPECT_TRUE(pool->isObjectFree(b));
}

TEST_F(PoolTest, NullAndAttachedObjectsAreReported)
{
    engine::LogCapture log;
    BulletPool::shared()->freeBullet(nullptr);
    EnemyHurtFSPool::shared()->freeEnemyHurtFS(nullptr);
    // Goes through the general free(), which has its own message, separate from the one of
    // freeBullet().
    BulletPool::shared()->free(nullptr);
    Bullet* b = BulletPool::shared()->getBullet();
    engine::Node* holder = engine::Node::create();
    holder->addChild(b);
    // The bullet is still under the holder, which triggers the parent message. Errors are logged
    // and the calls return, so all four can be checked together afterwards.
    BulletPool::shared()->freeBullet(b);
    EXPECT_TRUE(log.contains("Assert failed: bullet is null!"));
    EXPECT_TRUE(log.contains("Assert failed: fs is null!"));
    EXPECT_TRUE(log.contains("Assert failed: obj is null!"));
    EXPECT_TRUE(log.contains("Assert failed: bullet cannot have parent!"));
    holder->removeAllChildren();
}

TEST_F(PoolTest, ClearDetachesEveryBullet)
{
    Bullet* b = BulletPool::shared()->getBullet();
    map_->addChild(b);
    BulletPool::shared()->clear();
    // The bullet can still be read here: clear() takes it off the map but does not destroy it.
    EXPECT_EQ(b->getParent(), nullptr);
}

TEST_F(PoolTest, ADamageNumberRises50PointsAndIsBackInItsPoolAfterHalfASecond)
{
    engine::Node* body = engine::Node::create();
    body->setPosition(engine::Vec2(300, 300));
    map_->addChild(body);
    EnemyHurtFS* number = EnemyHurtFS::showOnBody(body, 37);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getParent(), body);
    ASSERT_NE(number->getLabel(), nullptr);
    EXPECT_EQ(number->getLabel()->getString(), ";37");
    EXPECT_EQ(number->getLabel()->getTag(), EnemyHurtFS::kLabelTag);
    // The rise starts at y 60 above the body and ends at 110, hence the 50 points.
    float lastY = 60.0f;
    // At 60 frames a second half a second is 30 frames, so after 29 the number must still be
    // attached.
    for (int i = 0; i < 29; ++i) {
        frame();
        ASSERT_EQ(number->getParent(), body) << "frame " << i;
        lastY = number->getPositionY();
    }
    EXPECT_GT(lastY, 100.0f);
    EXPECT_LE(std::fabs(number->getPositionX()), 9.0f);
    // The 30th frame reaches half a second and the next one leaves room for rounding in the summed
    // frame times.
    frame();
    frame();
    EXPECT_EQ(number->getParent(), nullptr);
    // The end position can be read after removal because leaving the body does not reset the
    // number.
    EXPECT_FLOAT_EQ(number->getPositionY(), 110.0f);
    // Free again: the next number handed out is this one.
    EXPECT_EQ(EnemyHurtFSPool::shared()->getEnemyHurtFS(), number);
}

} // namespace

namespace {

TEST_F(PoolTest, BodyPrompt105FloatsAPooledDamageNumber)
{
    ActionSprite* enemy = ActionSprite::create();
    // The enemy is on the map before the prompt appears, so the number joins a tree that is
    // already running, as the last check expects.
    map_->addChild(enemy);
    enemy->showPromptOnBody(ActionSprite::PROMPT_DAMAGE, 128);
    EnemyHurtFS* number = nullptr;
    // The prompt call hands nothing back here, so the number is picked out of the enemy's children
    // by its type.
    for (engine::Node* child : enemy->getChildren())
        if (auto* n = dynamic_cast<EnemyHurtFS*>(child)) number = n;
    ASSERT_NE(number, nullptr);
    // The same starting height from which the rise to 110 begins.
    EXPECT_TRUE(number->getPosition() == engine::Vec2(0.0f, 60.0f));
    EXPECT_EQ(number->getLabel()->getString(), ";128");
    EXPECT_TRUE(number->isRunning());
}

} // namespace
