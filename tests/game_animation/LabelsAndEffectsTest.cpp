// The counting number label, the ellipse move and the self-removing action.
#include "AnimationTestSupport.h"

#include <cmath>

#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "scene/advance/NumberLabel.h"
#include "scene/advance/OvalBy.h"
#include "scene/advance/RemoveSelfAndClean.h"

using namespace animtest;

namespace {

// Checks a number label and two actions by handing them time in chosen steps, so no result depends
// on real time. The label's counting and the ellipse move are updated directly, which keeps the
// arithmetic exact enough to predict. The zoom and the removal run as actions on nodes in a scene,
// so those tests call `runScene` first and then step the director's main loop. The base fixture
// purges the director around each test, so every scene starts on a fresh one.
class LabelsAndEffects : public AnimationTest {
protected:
    NumberLabel* label(bool colon = false)
    {
        return NumberLabel::create("09", "pic/digits_11x16.png", 11, 16, '0', colon);
    }
    engine::Scene* runScene()
    {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        // A pass of zero length lets the director take up the scene before a test adds nodes to
        // it, without moving time on.
        engine::Director::getInstance()->mainLoop(0.0f);
        return scene;
    }
};

} // namespace

TEST_F(LabelsAndEffects, ANewLabelShowsZeroAtOnce)
{
    NumberLabel* plain = label();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getString(), "0");
    EXPECT_EQ(label(true)->getString(), ":0");
    EXPECT_EQ(plain->getRate(), 100.0f);
    EXPECT_FALSE(plain->getZoomInOnNumberChange());
    // With `true` the value is shown at once, with no update in between. The tests below pass
    // `false` to make the label count.
    plain->setValue(300, true);
    EXPECT_EQ(plain->getString(), "300");
    EXPECT_EQ(plain->getShownValue(), 300.0f);
}

TEST_F(LabelsAndEffects, CountingShowsEveryIntegerAndStopsOnTheTarget)
{
    NumberLabel* n = label();
    n->setValue(300, false);
    // The step is below one unit, so no integer can be skipped, and a power of two keeps the sums
    // exact in floating point.
    const float dt = 1.0f / 256.0f;  // 0.390625 units a frame at the default rate
    std::vector<int> seen{0};
    int frames = 0;
    while (n->getString() != "300" && frames < 2000) {
        n->update(dt);
        ++frames;
        int shown = std::stoi(n->getString());
        if (shown != seen.back()) seen.push_back(shown);
    }
    // 300 / 0.390625 = 768 updates, and 768 / 256 = 3 seconds. The values seen are 0 to 300, which
    // makes 301.
    EXPECT_EQ(frames, 768) << "three seconds";
    ASSERT_EQ(seen.size(), 301u);
    for (int i = 0; i <= 300; ++i) EXPECT_EQ(seen[i], i);

    // Down again with a step that passes the target: it stops exactly on it.
    n->setRate(1000.0f);
    // One update of 0.1 s at rate 1000 may move 100 units, but the target is only 5 away. The
    // label must show 295, not 200.
    n->setValue(295, false);
    n->update(0.1f);
    EXPECT_EQ(n->getString(), "295");
    EXPECT_EQ(n->getShownValue(), 295.0f);
    n->update(0.1f);
    EXPECT_EQ(n->getString(), "295");

    NumberLabel* colon = label(true);
    colon->setValue(-7, false);
    // One second at the default rate covers up to 100 units, so the 7 are done in a single update.
    // The colon stands before the minus sign.
    colon->update(1.0f);
    EXPECT_EQ(colon->getString(), ":-7");
}

TEST_F(LabelsAndEffects, EveryCountedSetZoomsEvenWithoutAChange)
{
    engine::Scene* scene = runScene();
    NumberLabel* n = label();
    scene->addChild(n);
    n->setZoomInOnNumberChange(true);
    n->setValue(0, true);
    // Setting the value at once starts no zoom, even with zooming on. The counted set that follows
    // starts one although 0 is already shown.
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    n->setValue(0, false);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    float largest = 1.0f;
    // 30 steps make half a second. The largest scale is noted on the way because the label is back
    // at 1.0 when the loop ends.
    for (int i = 0; i < 30; ++i) {
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        largest = std::max(largest, n->getScale());
    }
    EXPECT_NEAR(largest, 1.1f, 0.001f);
    EXPECT_EQ(n->getScale(), 1.0f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(LabelsAndEffects, AnEllipseMoveOfAQuarterTurnFromTheBottomEndsOnTheRight)
{
    OvalConfig config;
    config.centerPosition = engine::Vec2(100, 100);
    config.radiusX = 50;
    config.radiusY = 30;
    struct Case {
        engine::Vec2 start, end, centre;
    };
    const Case cases[] = {
        {{100, 70}, {150, 100}, {100, 100}},  // on the ellipse at -90 degrees
        {{100, 20}, {150, 50}, {100, 50}},    // below it: the ellipse moves up under the node
    };
    for (const Case& c : cases) {
        engine::Node* node = engine::Node::create();
        node->setPosition(c.start);
        OvalBy* move = OvalBy::create(1.0f, config, 90.0f);
        // The start angle and the centre depend on where the node stands, so they can be read only
        // after this call. In the second case the node at (100, 20) is the bottom of an ellipse 30
        // high from its centre, which puts the centre at (100, 50).
        move->startWithTarget(node);
        EXPECT_NEAR(move->getStartAngle(), -M_PI / 2, 1e-6);
        EXPECT_EQ(move->getCenter(), c.centre);
        move->update(0.0f);
        EXPECT_NEAR(node->getPositionX(), c.start.x, 1e-3);
        EXPECT_NEAR(node->getPositionY(), c.start.y, 1e-3);
        move->update(0.5f);  // half way: 45 degrees up the lower right quarter
        // For the first case this is 100 + 35.36 = 135.36 across and, on the next line, 100 -
        // 21.21 = 78.79 up.
        EXPECT_NEAR(node->getPositionX(), c.centre.x + 50 * std::cos(-M_PI / 4), 1e-3);
        EXPECT_NEAR(node->getPositionY(), c.centre.y + 30 * std::sin(-M_PI / 4), 1e-3);
        move->update(1.0f);
        EXPECT_NEAR(node->getPositionX(), c.end.x, 1e-3);
        EXPECT_NEAR(node->getPositionY(), c.end.y, 1e-3);
        EXPECT_NE(move->clone(), nullptr);
    }
    // Off the ellipse at another angle: it starts where it stands and keeps the radii.
    engine::Node* node = engine::Node::create();
    node->setPosition(engine::Vec2(300, 70));
    OvalBy* move = OvalBy::create(1.0f, config, 180.0f);
    move->startWithTarget(node);
    move->update(0.0f);
    EXPECT_NEAR(node->getPositionX(), 300, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 70, 1e-3);
    move->update(1.0f);  // half a turn: the opposite point, one diameter away through the centre
    // The centre is the midpoint of start and end, so the two coordinates add up to twice the
    // centre's. This holds without knowing the start angle.
    EXPECT_NEAR(node->getPositionX() + 300, 2 * move->getCenter().x, 1e-2);
    EXPECT_NEAR(node->getPositionY() + 70, 2 * move->getCenter().y, 1e-2);
    const engine::Vec2 d(300 - move->getCenter().x, 70 - move->getCenter().y);
    // The ellipse equation with the squared radii, 50 * 50 = 2500 and 30 * 30 = 900: a result of 1
    // means that the start point lies on the moved ellipse.
    EXPECT_NEAR(d.x * d.x / 2500 + d.y * d.y / 900, 1.0, 1e-4);
}

TEST_F(LabelsAndEffects, AFadeThenRemoveSelfAndCleanTakesTheNodeAwayAfterTheFade)
{
    engine::Scene* scene = runScene();
    engine::Sprite* sprite = engine::Sprite::create();
    // The test holds its own reference, since the scene gives up its one on removal and the sprite
    // is still inspected afterwards. The release at the end balances it.
    sprite->retain();
    scene->addChild(sprite);
    // Lasts 5 s, far longer than the fade, so it can have stopped by the end of the test only
    // because the clean-up stopped it.
    engine::ActionInterval* spin = engine::RotateTo::create(5.0f, 180.0f);
    sprite->runAction(spin);
    sprite->runAction(engine::Sequence::create(engine::FadeOut::create(0.1f), RemoveSelfAndClean::create()));
    // The first step starts the fade; 0.1 s of frames later it ends and the node goes.
    engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    // Five steps are 0.083 s, short of the 0.1 s fade, so the sprite is still in the scene. Two
    // more make 0.117 s and pass it.
    for (int i = 0; i < 5; ++i) engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(sprite->getParent(), scene);
    for (int i = 0; i < 2; ++i) engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(sprite->getParent(), nullptr);
    EXPECT_EQ(sprite->getOpacity(), 0);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0) << "clean-up stops the other actions too";
    EXPECT_EQ(RemoveSelfAndClean::create()->reverse(), nullptr);
    EXPECT_NE(dynamic_cast<RemoveSelfAndClean*>(RemoveSelfAndClean::action()->clone()), nullptr);
    sprite->release();
}
