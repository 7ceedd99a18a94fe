// Children, z-order, tags, removal and reference counting of scene-graph nodes.
#include <climits>

#include "SceneTestSupport.h"

#include "engine/Scene.h"

using engine::Node;
using scenetest::SceneTest;

namespace {

// Reads the children in their stored order and returns their tags, so a test can compare the whole
// order with a short list of numbers.
std::vector<int> tagsInOrder(const Node* parent)
{
    std::vector<int> tags;
    for (const Node* child : parent->getChildren()) tags.push_back(child->getTag());
    return tags;
}

class NodeTree : public SceneTest {};

} // namespace

TEST_F(NodeTree, CreateIsAutoreleasedAndParentsRetainTheirChildren)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    // Keeps the parent alive when the pool is drained below, where it would otherwise lose its
    // only reference.
    parent->retain();
    EXPECT_TRUE(engine::AutoreleasePool::shared().contains(child));
    parent->addChild(child);
    EXPECT_EQ(child->getReferenceCount(), 2u);  // the pool's and the parent's
    // Drops the creation references. The child now lives only through its parent, and the parent
    // only through the retain above.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(child->getReferenceCount(), 1u);
    EXPECT_EQ(child->getParent(), parent);
    parent->release();  // destroys both; the child's parent link goes with it
}

TEST_F(NodeTree, ChildrenSortByZOrderThenArrivalOverTheFullIntRange)
{
    Node* parent = Node::create();
    struct Entry { int tag; int z; };
    // Depths of the map rule (2147483647 - y) next to the extremes and equal values.
    const Entry entries[] = {
        {1, 2147483647 - 300}, {2, INT_MAX}, {3, -2147483647}, {4, 0},
        {5, 2147483647 - 10},  {6, INT_MIN}, {7, 0},           {8, 2147483646},
    };
    // The extremes matter because comparing depths by subtraction would overflow, for example with
    // INT_MAX - INT_MIN. Tags 4 and 7 share depth 0 and must keep the order in which they were
    // added.
    for (const Entry& e : entries) parent->addChild(Node::create(), e.z, e.tag);
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{6, 3, 4, 7, 1, 5, 8, 2}));
}

TEST_F(NodeTree, ChangingTheZOrderRenewsArrivalButSettingTheSameValueDoesNot)
{
    Node* parent = Node::create();
    for (int tag = 1; tag <= 3; ++tag) parent->addChild(Node::create(), 5, tag);
    Node* first = parent->getChildByTag(1);

    first->setZOrder(5);  // same value: keeps its place
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{1, 2, 3}));

    first->setZOrder(4);
    first->setZOrder(5);  // back to 5, now the latest arrival among the fives
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{2, 3, 1}));

    // A lower depth moves the node with tag 3 to the front, while the other two keep their order
    // from before.
    parent->reorderChild(parent->getChildByTag(3), -1);
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(parent->getChildByTag(3)->getZOrder(), -1);
}

TEST_F(NodeTree, ManyMoversResortingEveryFrameStayOrdered)
{
    Node* parent = Node::create();
    for (int i = 0; i < 200; ++i) parent->addChild(Node::create(), 0, i);
    for (int round = 0; round < 3; ++round) {
        // Every node takes a depth from a shuffled height, as movers on the map do.
        for (Node* child : std::vector<Node*>(parent->getChildren())) {
            // The loop walks a copy of the child list, as changing a depth may reorder the real
            // one. With 200 nodes on 97 possible heights there are ties in every round, and adding
            // 11 per round changes each node's depth. Tag 3 in round 1 gives (111 + 11) % 97 = 25.
            int y = (child->getTag() * 37 + round * 11) % 97;
            child->setZOrder(INT_MAX - y);
        }
        const auto& children = parent->getChildren();
        // Checking each neighbouring pair is enough to prove the whole list sorted. The strict
        // comparison of arrivals also demands that nodes with equal depth never share an arrival
        // number.
        for (std::size_t i = 1; i < children.size(); ++i) {
            const Node* a = children[i - 1];
            const Node* b = children[i];
            ASSERT_TRUE(a->getZOrder() < b->getZOrder() ||
                        (a->getZOrder() == b->getZOrder() && a->getOrderOfArrival() < b->getOrderOfArrival()));
        }
    }
}

TEST_F(NodeTree, GetChildByTagFindsTheFirstMatchInChildOrder)
{
    Node* parent = Node::create();
    Node* later = Node::create();
    Node* earlier = Node::create();
    // Added first but with the higher depth, so it comes second in child order. The lookup must
    // follow that order and not the order of the calls.
    parent->addChild(later, 2, 7);
    parent->addChild(earlier, 1, 7);
    EXPECT_EQ(parent->getChildByTag(7), earlier);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 2);
}

TEST_F(NodeTree, RemovingANodeThatIsNotAChildDoesNothing)
{
    Node* parent = Node::create();
    Node* other = Node::create();
    Node* stranger = Node::create();
    other->addChild(stranger);
    // The stranger has a parent, just not this one. The call must leave its link to the other node
    // untouched.
    parent->removeChild(stranger, true);
    parent->removeChild(nullptr, true);
    parent->removeChildByTag(42, true);
    EXPECT_EQ(stranger->getParent(), other);
    EXPECT_EQ(other->getChildrenCount(), 1);
}

TEST_F(NodeTree, AddingANodeThatHasAParentLogsAndChangesNothing)
{
    engine::LogCapture log;
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    // The failed assertion is logged and the call returns without adding the child, so the test
    // can go on and check that both parents are unchanged.
    b->addChild(child);
    EXPECT_TRUE(log.contains("Assert failed: Node::addChild: child already has a parent"));
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0);

    // The child outlives its removal because the pool still holds the reference from create().
    child->removeFromParentAndCleanup(false);
    b->addChild(child);  // re-parenting after removal works
    EXPECT_EQ(child->getParent(), b);

    a->addChild(a);
    EXPECT_TRUE(log.contains("Assert failed: Node::addChild: a node cannot be its own descendant"));
}

TEST_F(NodeTree, RemoveAllChildrenReleasesEachAndKeepsTheNodeUsable)
{
    Node* parent = Node::create();
    parent->retain();
    Node* kept = Node::create();
    kept->retain();
    parent->addChild(kept);
    for (int i = 0; i < 4; ++i) parent->addChild(Node::create());
    // From here the four unnamed children are held by the parent alone, while kept has two
    // references, the test's and the parent's.
    engine::AutoreleasePool::shared().drain();

    parent->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(parent->getChildrenCount(), 0);
    EXPECT_EQ(kept->getParent(), nullptr);
    // Only the test's own reference is left, so the parent gave back exactly the one it had taken.
    EXPECT_EQ(kept->getReferenceCount(), 1u);

    parent->addChild(kept, 3);
    EXPECT_EQ(parent->getChildren().front(), kept);
    // The parent still holds the node at this point; releasing the parent next lets go of the last
    // reference.
    kept->release();
    parent->release();
}

TEST_F(NodeTree, DestroyingAParentDetachesChildrenOthersStillHold)
{
    Node* parent = Node::create();
    parent->retain();
    Node* kept = Node::create();
    kept->retain();
    parent->addChild(kept);
    engine::AutoreleasePool::shared().drain();
    // With the pool drained this is the parent's last reference, so it is destroyed here while
    // kept survives through the test's retain.
    parent->release();
    // The link has to be cleared, or it would point to a destroyed node and addChild() below would
    // refuse the child as already having a parent.
    EXPECT_EQ(kept->getParent(), nullptr);
    Node* next = Node::create();
    next->addChild(kept);
    EXPECT_EQ(kept->getParent(), next);
    // Gives up the test's reference only after the new parent has taken its own.
    kept->release();
}

TEST_F(NodeTree, UserObjectIsRetainedUntilReplaced)
{
    Node* node = Node::create();
    Node* payload = Node::create();
    node->setUserObject(payload);
    EXPECT_EQ(payload->getReferenceCount(), 2u);
    // Setting the same object again must neither add a reference nor lose one.
    node->setUserObject(payload);
    EXPECT_EQ(payload->getReferenceCount(), 2u);
    // Replacing the object with null releases it, which leaves only the pool's reference.
    node->setUserObject(nullptr);
    EXPECT_EQ(payload->getReferenceCount(), 1u);
}
