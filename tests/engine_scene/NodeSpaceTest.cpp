// Transforms between node, parent and world space, bounding boxes and drawing order.
#include "SceneTestSupport.h"

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;
using scenetest::SceneTest;

namespace {

class NodeSpace : public SceneTest {};

// Compares with a tolerance because rotation and scaling leave small rounding errors. A failure is
// reported at the lines of this helper, so callers that loop over a table add a SCOPED_TRACE to
// name the case.
void expectNear(const Vec2& actual, const Vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

void expectNear(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3f);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3f);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

// A node that draws one quad whose colour names it, so drawing order can be read back.
class MarkNode : public Node {
public:
    // The mark ends up in the red channel of a colour, so it has to fit in 0 to 255. The node is
    // autoreleased and lives on through its parent or until the pool drains.
    static MarkNode* create(uint8_t mark)
    {
        auto* node = new MarkNode();
        node->mark_ = mark;
        node->setContentSize(engine::Size(10, 10));
        node->autorelease();
        return node;
    }
    // Fills in only the bottom left corner, since that is all the tests read: its position shows
    // where the node's local origin landed in the world, its red value which node drew it.
    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override
    {
        engine::Quad quad;
        quad.bl.position = nodeToWorld.apply(Vec2(0, 0));
        quad.bl.color = engine::Color4B(mark_, 0, 0, 255);
        renderer.drawQuad(nullptr, engine::BlendFunc(), quad);
    }

private:
    uint8_t mark_ = 0;
};

} // namespace

TEST_F(NodeSpace, AnchorScaleAndClockwiseRotationPlaceTheContent)
{
    // A local point is taken relative to the anchor, scaled, turned and then moved to the node's
    // position. In the "scaled corner" row the anchor lies at (20, 10), so (0, 0) is offset by
    // (-20, -10), scaled by 2 and 3 to (-40, -30), and lands at (60, 20).
    struct Case {
        const char* what;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Vec2 local, expectedInParent;
    };
    // Node at (100, 50) with a 40 x 20 content.
    const Case cases[] = {
        {"anchor at the corner", {0, 0}, 1, 1, 0, {0, 0}, {100, 50}},
        {"centred anchor", {0.5f, 0.5f}, 1, 1, 0, {0, 0}, {80, 40}},
        {"scaled about the anchor", {0.5f, 0.5f}, 2, 2, 0, {20, 10}, {100, 50}},
        {"scaled corner", {0.5f, 0.5f}, 2, 3, 0, {0, 0}, {60, 20}},
        {"negative x mirrors", {0.5f, 0.5f}, -1, 1, 0, {40, 10}, {80, 50}},
        {"90 degrees turn clockwise", {0, 0}, 1, 1, 90, {10, 0}, {100, 40}},
        {"-90 degrees turn counter-clockwise", {0, 0}, 1, 1, -90, {10, 0}, {100, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = Node::create();
        node->setContentSize(engine::Size(40, 20));
        node->setAnchorPoint(c.anchor);
        node->setPosition(100, 50);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        expectNear(node->nodeToParentTransform().apply(c.local), c.expectedInParent);
        // Runs the same row backwards through the inverse, which exists because no row has a zero
        // scale.
        expectNear(node->parentToNodeTransform().apply(c.expectedInParent), c.local);
        // Compared exactly, as the getter must return the value that was set, sign included, and
        // not one worked out from the transform.
        EXPECT_EQ(node->getScaleX(), c.scaleX);
    }
}

TEST_F(NodeSpace, BoundingBoxIsTheParentSpaceBoxForAnyScaleSign)
{
    Node* node = Node::create();
    node->setContentSize(engine::Size(40, 20));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(100, 50);
    // The centre sits at (100, 50), so half the content, 20 and 10, is taken off to reach the
    // corner.
    expectNear(node->boundingBox(), Rect(80, 40, 40, 20));
    node->setScaleX(-1.5f);
    // The mirrored width is 40 * 1.5 = 60 and stays positive; the left edge is 100 - 30 = 70. The
    // y scale is still 1.
    expectNear(node->boundingBox(), Rect(70, 40, 60, 20));
    node->setScale(-1.0f, -2.0f);
    // Only the height doubles, to 40, so the bottom edge moves down to 50 - 20 = 30.
    expectNear(node->boundingBox(), Rect(80, 30, 40, 40));
    // Sets both axes back to 1, so the next box shows the rotation alone.
    node->setScale(1.0f);
    node->setRotation(90);
    // The quarter turn swaps width and height around the centre: 100 - 10 = 90 and 50 - 20 = 30.
    expectNear(node->boundingBox(), Rect(90, 30, 20, 40));
}

TEST_F(NodeSpace, LayersIgnoreTheirAnchorForPositionUntilToldOtherwise)
{
    engine::Layer* layer = engine::Layer::create();
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(layer->getContentSize(), engine::Size(800, 480));
    layer->setPosition(10, 20);
    expectNear(layer->boundingBox(), Rect(10, 20, 800, 480));
    layer->setScale(0.5f);  // scales about its centre, the corner still follows the position
    // Unscaled, the centre is at (10 + 400, 20 + 240) = (410, 260). Half of the reduced size is
    // 200 by 120, which gives the corner (210, 140).
    expectNear(layer->boundingBox(), Rect(210, 140, 400, 240));

    layer->setScale(1.0f);
    layer->ignoreAnchorPointForPosition(false);
    layer->setPosition(400, 240);
    // Now the position places the centred anchor, so (400, 240) puts the corner of an 800 by 480
    // layer at the origin.
    expectNear(layer->boundingBox(), Rect(0, 0, 800, 480));
    EXPECT_EQ(engine::Scene::create()->getContentSize(), engine::Size(800, 480));
}

TEST_F(NodeSpace, ConversionsBetweenWorldAndNestedNodesRoundTrip)
{
    Node* root = Node::create();
    root->setPosition(100, 100);
    root->setScale(2.0f);
    Node* child = Node::create();
    child->setContentSize(engine::Size(10, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(20, 0);
    child->setRotation(90);
    root->addChild(child);

    // The child's centre sits at root (20, 0) = world (140, 100).
    expectNear(child->convertToWorldSpaceAR(Vec2()), Vec2(140, 100));
    // The plain conversions measure from the content's corner and the AR ones from the anchor, so
    // (5, 5) here is the same point as (0, 0) there.
    expectNear(child->convertToWorldSpace(Vec2(5, 5)), Vec2(140, 100));
    expectNear(child->convertToNodeSpaceAR(Vec2(140, 100)), Vec2());
    // Local +x points down on screen after the clockwise quarter turn, scaled by 2.
    expectNear(child->convertToWorldSpace(Vec2(10, 5)), Vec2(140, 90));
    // A point outside the child's content: it maps to (16.5, -3.5) in the child, and conversion
    // must work there as well.
    Vec2 world(123, 77);
    expectNear(child->convertToWorldSpace(child->convertToNodeSpace(world)), world);

    engine::Touch touch;
    touch.setTouchInfo(1, Vec2(140, 100));
    // The touch lies on the child's centre, which is (5, 5) from the corner and (0, 0) from the
    // anchor.
    expectNear(child->convertTouchToNodeSpace(&touch), Vec2(5, 5));
    expectNear(child->convertTouchToNodeSpaceAR(&touch), Vec2());
}

TEST_F(NodeSpace, VisitDrawsNegativeChildrenFirstThenSelfThenTheRestAndSkipsHidden)
{
    MarkNode* root = MarkNode::create(100);
    // Children are added out of depth order on purpose, so the drawing order has to come from the
    // z value and not from the order of the calls.
    root->addChild(MarkNode::create(3), 5);
    root->addChild(MarkNode::create(1), -2);
    root->addChild(MarkNode::create(2), 0);
    MarkNode* hidden = MarkNode::create(9);
    // This child is visible itself. Its mark must still be missing, which shows that a hidden node
    // takes its whole subtree out of the drawing.
    hidden->addChild(MarkNode::create(10));
    hidden->setVisible(false);
    root->addChild(hidden, 1);
    root->addChild(MarkNode::create(0), -5);

    scenetest::RecordingRenderer renderer;
    root->visit(renderer, engine::AffineTransform::identity());
    std::vector<int> marks;
    for (const auto& quad : renderer.quads) marks.push_back(quad.bl.color.r);
    // By depth the marks are 0 at -5 and 1 at -2, then the root's own 100, then 2 at 0 and 3 at 5.
    // A child at depth 0 is drawn after its parent.
    EXPECT_EQ(marks, (std::vector<int>{0, 1, 100, 2, 3}));

    root->setVisible(false);
    // The renderer collects quads across visits, so the earlier ones must go before checking that
    // a hidden root draws nothing.
    renderer.quads.clear();
    root->visit(renderer, engine::AffineTransform::identity());
    EXPECT_TRUE(renderer.quads.empty());
}

TEST_F(NodeSpace, VisitPassesTheWorldTransformDown)
{
    MarkNode* root = MarkNode::create(1);
    root->setPosition(100, 0);
    MarkNode* child = MarkNode::create(2);
    child->setPosition(5, 7);
    root->addChild(child);
    scenetest::RecordingRenderer renderer;
    // Starts from a shifted transform, so both the caller's offset and the root's position have to
    // reach the child: (0, 10) + (100, 0) + (5, 7) = (105, 17).
    root->visit(renderer, engine::AffineTransform::identity().translated(0, 10));
    ASSERT_EQ(renderer.quads.size(), 2u);
    expectNear(renderer.quads[0].bl.position, Vec2(100, 10));
    expectNear(renderer.quads[1].bl.position, Vec2(105, 17));
}
