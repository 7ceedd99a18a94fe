// Child order under mass changes, checked against a plain model of the order rule, and
// removal of children from inside their own call-backs and drawing.
#include <algorithm>
#include <random>

#include "SceneTestSupport.h"

using engine::Node;
using scenetest::Journal;
using scenetest::ProbeNode;
using scenetest::SceneTest;

namespace {

// The order rule written out plainly: nodes kept in order of arrival (added, or given a
// different z-order, means last), then stably sorted by z-order.
class OrderModel {
public:
    void added(Node* node) { arrivals_.push_back(node); }
    void zChanged(Node* node, int oldZ, int newZ)
    {
        if (oldZ == newZ) return;
        arrivals_.erase(std::find(arrivals_.begin(), arrivals_.end(), node));
        arrivals_.push_back(node);
    }
    void removed(Node* node) { arrivals_.erase(std::find(arrivals_.begin(), arrivals_.end(), node)); }
    std::vector<Node*> expected() const
    {
        std::vector<Node*> order = arrivals_;
        std::stable_sort(order.begin(), order.end(),
                         [](const Node* a, const Node* b) { return a->getZOrder() < b->getZOrder(); });
        return order;
    }
    const std::vector<Node*>& nodes() const { return arrivals_; }

private:
    std::vector<Node*> arrivals_;
};

struct Churn {
    const char* name;
    int children;
    int changesPerRound;  // z-order changes
    int zRange;           // small ranges make many equal z-orders
    bool drift;           // change z by a few steps instead of jumping anywhere
    int turnover;         // children leaving and entering per round
    int roundsPerCheck;   // rounds of changes between two looks at the order
};

void PrintTo(const Churn& churn, std::ostream* out) { *out << churn.name; }

class ChildOrder : public SceneTest, public ::testing::WithParamInterface<Churn> {};

TEST_P(ChildOrder, FollowsZOrderThenArrivalThroughChangesArrivalsAndRemovals)
{
    const Churn& c = GetParam();
    std::mt19937 random(20261225);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    Node* parent = Node::create();
    OrderModel model;
    auto add = [&] {
        Node* child = Node::create();
        // Now and then at the top, which takes the append-in-order path.
        int z = below(4) == 0 && !model.nodes().empty() ? c.zRange : below(c.zRange);
        parent->addChild(child, z, below(16));
        model.added(child);
    };
    for (int i = 0; i < c.children; ++i) add();

    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < c.changesPerRound; ++i) {
            Node* child = model.nodes()[static_cast<std::size_t>(below(static_cast<int>(model.nodes().size())))];
            const int oldZ = child->getZOrder();
            int z = c.drift ? oldZ + below(7) - 3 : below(c.zRange);
            if (i % 5 == 0) z = oldZ;  // setting the same value again changes nothing
            if (i % 2 == 0) child->setZOrder(z);
            else parent->reorderChild(child, z);
            model.zChanged(child, oldZ, z);
        }
        for (int i = 0; i < c.turnover; ++i) {
            Node* leaving = model.nodes()[static_cast<std::size_t>(below(static_cast<int>(model.nodes().size())))];
            model.removed(leaving);
            leaving->retain();
            if (i % 2 == 0) leaving->removeFromParent();
            else parent->removeChild(leaving, false);
            EXPECT_EQ(leaving->getParent(), nullptr);
            parent->removeChild(leaving);  // no longer a child: nothing happens
            leaving->release();
            add();
        }
        ASSERT_EQ(parent->getChildrenCount(), static_cast<int>(model.nodes().size()));
        if (round % c.roundsPerCheck != 0) continue;
        ASSERT_EQ(parent->getChildren(), model.expected()) << c.name << " round " << round;
        // Every child is still found by its own removal afterwards (slots stay right).
        if (round == 20) {
            for (Node* child : std::vector<Node*>(model.nodes())) {
                if (below(3) != 0) continue;
                model.removed(child);
                parent->removeChild(child);
            }
            ASSERT_EQ(parent->getChildren(), model.expected()) << c.name << " after removals";
        }
    }
    engine::AutoreleasePool::shared().drain();
}

INSTANTIATE_TEST_SUITE_P(
    MassChanges, ChildOrder,
    ::testing::Values(Churn{"few", 40, 3, 8, false, 0, 1},
                      Churn{"tenPercentOf500", 500, 50, 100000, false, 0, 1},
                      Churn{"allOf500Drifting", 500, 500, 2000, true, 0, 1},
                      Churn{"allOf300ManyEqual", 300, 300, 5, false, 0, 1},
                      Churn{"bulletsEnterAndLeave", 300, 30, 400, true, 30, 1},
                      Churn{"unlookedForSeveralRounds", 200, 20, 50, false, 25, 4}),
    [](const ::testing::TestParamInfo<Churn>& info) { return std::string(info.param.name); });

// A node whose exit removes another node (of the same parent) first.
class SiblingRemover : public Node {
public:
    static SiblingRemover* create(Node* victim)
    {
        auto* node = new SiblingRemover();
        node->victim_ = victim;
        node->autorelease();
        return node;
    }
    void onExit() override
    {
        if (victim_ && victim_->getParent()) victim_->removeFromParent();
        Node::onExit();
    }

private:
    Node* victim_ = nullptr;
};

// Draws by removing a sibling that would be drawn after it.
class DrawRemover : public Node {
public:
    static DrawRemover* create(Node* victim)
    {
        auto* node = new DrawRemover();
        node->victim_ = victim;
        node->autorelease();
        return node;
    }
    void draw(engine::Renderer&, const engine::AffineTransform&) override
    {
        if (victim_ && victim_->getParent()) victim_->removeFromParent();
    }

private:
    Node* victim_ = nullptr;
};

class DrawCounter : public Node {
public:
    static DrawCounter* create(int* draws)
    {
        auto* node = new DrawCounter();
        node->draws_ = draws;
        node->autorelease();
        return node;
    }
    void draw(engine::Renderer&, const engine::AffineTransform&) override { ++*draws_; }

private:
    int* draws_ = nullptr;
};

class ChildRemoval : public SceneTest {};

TEST_F(ChildRemoval, UpdatesMayRemoveThemselvesAndSiblingsWhileTheOrderStaysExact)
{
    engine::Scene* scene = runScene();
    std::vector<ProbeNode*> nodes;
    for (int i = 0; i < 12; ++i) {
        ProbeNode* node = ProbeNode::create("n" + std::to_string(i), &journal);
        node->scheduleUpdate();
        scene->addChild(node, i % 3, i);
        node->retain();  // read after their removal
        nodes.push_back(node);
    }
    // n4 removes itself and n5 (not yet updated this frame) and moves n0 to the back;
    // n7 removes n1 (already updated).
    nodes[4]->onUpdate = [&](ProbeNode* self) {
        self->removeFromParent();
        nodes[5]->removeFromParent();
        nodes[0]->setZOrder(9);
    };
    nodes[7]->onUpdate = [&](ProbeNode*) { nodes[1]->removeFromParent(); };
    frames(1);
    nodes[4]->onUpdate = nullptr;
    nodes[7]->onUpdate = nullptr;
    EXPECT_EQ(nodes[5]->updates, 0);
    std::vector<int> tags;
    for (const Node* child : scene->getChildren()) tags.push_back(child->getTag());
    // z 0: 3, 6, 9; z 1: 7, 10; z 2: 2, 8, 11; then 0 at z 9.
    EXPECT_EQ(tags, (std::vector<int>{3, 6, 9, 7, 10, 2, 8, 11, 0}));
    EXPECT_EQ(scene->getChildrenCount(), 9);
    frames(1);
    EXPECT_EQ(nodes[3]->updates, 2);
    for (ProbeNode* node : nodes) node->release();
}

TEST_F(ChildRemoval, ExitCallbacksMayRemoveSiblingsDuringRemovalAndSceneExit)
{
    engine::Scene* scene = runScene();
    Node* holder = Node::create();
    scene->addChild(holder);
    for (int i = 0; i < 6; ++i) holder->addChild(Node::create(), 0, 100 + i);
    // Removing the remover takes its victim (with siblings before and after it) along.
    holder->addChild(SiblingRemover::create(holder->getChildByTag(103)), -1, 1);
    holder->removeChildByTag(1);
    EXPECT_EQ(holder->getChildrenCount(), 5);
    EXPECT_EQ(holder->getChildByTag(103), nullptr);
    EXPECT_NE(holder->getChildByTag(104), nullptr);

    // Whole-list removal: the remover's victim is already out of the list.
    holder->addChild(SiblingRemover::create(holder->getChildByTag(100)), 1, 2);
    holder->removeAllChildren();
    EXPECT_EQ(holder->getChildrenCount(), 0);
    EXPECT_TRUE(holder->getChildren().empty());

    // Scene exit: every child exits exactly once, also one that a sibling removes on its
    // way out, and none of them is left marked running.
    std::vector<ProbeNode*> probes;
    for (int i = 0; i < 4; ++i) {
        probes.push_back(ProbeNode::create("p" + std::to_string(i), &journal));
        probes.back()->retain();  // read after the scene is gone
        scene->addChild(probes.back(), i, 200 + i);
    }
    scene->addChild(SiblingRemover::create(probes[3]), 1, 3);
    scene->sortAllChildren();  // the remover exits before its victim
    journal.clear();
    director()->replaceScene(engine::Scene::create());
    frames(1);
    for (ProbeNode* probe : probes) {
        EXPECT_EQ(std::count(journal.begin(), journal.end(), probe->name() + ":exit"), 1) << probe->name();
        EXPECT_FALSE(probe->isRunning()) << probe->name();
    }
    for (ProbeNode* probe : probes) probe->release();
}

TEST_F(ChildRemoval, AChildRemovedWhileTheParentDrawsIsNotDrawn)
{
    scenetest::RecordingRenderer renderer;
    director()->setRenderer(&renderer);
    engine::Scene* scene = runScene();
    int draws = 0;
    DrawCounter* before = DrawCounter::create(&draws);
    DrawCounter* victim = DrawCounter::create(&draws);
    victim->retain();  // read after its removal
    DrawCounter* after = DrawCounter::create(&draws);
    scene->addChild(before, 0);
    scene->addChild(DrawRemover::create(victim), 1);
    scene->addChild(victim, 2);
    scene->addChild(after, 3);
    frames(1);
    EXPECT_EQ(draws, 2);  // before and after
    EXPECT_EQ(victim->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 3);
    victim->release();
    director()->setRenderer(nullptr);
}

} // namespace
