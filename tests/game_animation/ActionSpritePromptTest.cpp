// Prompts above an actor: what each kind shows, where, how long it lives, and the one
// cost prompt at a time.
#include "AnimationTestSupport.h"

#include "engine/Random.h"
#include "engine/Sprite.h"
#include "scene/advance/NumberLabel.h"
#include "sprite/ActionSprite.h"

using namespace animtest;

namespace {

// Drives a real director in steps of 1/60 s and inspects the child nodes that showPromptOnBody
// adds to one actor. The actor starts without children, so its child count tells both whether a
// prompt appeared and when it has gone. Each test asks for a prompt, checks its layout, then runs
// frames to measure movement and lifetime. Prompts change only while frames run, so checks made
// straight after a call see the starting state.
class ActionSpritePrompts : public AnimationTest {
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        // The base set-up runs first, and the atlas is loaded before any prompt is requested,
        // since the icons are looked up in it.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("pic/GameImage.plist");
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        actor = ActionSprite::create();
        actor->setPosition(engine::Vec2(200, 200));
        scene->addChild(actor);
        frames(1);
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    // Frames until the actor has no children left (at most `limit`).
    int framesUntilGone(int limit)
    {
        int n = 0;
        // Counts children of every sort, so it works only while prompts are the actor's sole
        // children. A result equal to the limit can mean that the prompt never left.
        while (actor->getChildrenCount() > 0 && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }

    engine::Scene* scene = nullptr;
    ActionSprite* actor = nullptr;
};

} // namespace

TEST_F(ActionSpritePrompts, RisingIconsMoveUpAndGo)
{
    // Lifetimes are the duration at 60 frames a second plus one frame: 1.0 s gives 60 + 1 = 61,
    // and 0.7 s gives 42 + 1 = 43.
    const struct {
        int kind;
        float topY;
        int lifeFrames;  // 1.0 s and 0.7 s
    } cases[] = {{101, 85, 61}, {102, 90, 43}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        actor->showPromptOnBody(c.kind, 0);
        ASSERT_EQ(actor->getChildrenCount(), 1);
        engine::Node* icon = actor->getChildren()[0];
        EXPECT_EQ(icon->getPosition(), engine::Vec2(0, 60));
        EXPECT_GT(icon->getContentSize().width, 0) << "the icon is in the game atlas";
        // Keeps the icon alive for the test even if the actor drops it while frames run.
        icon->retain();
        frames(20);
        EXPECT_EQ(icon->getPosition(), engine::Vec2(0, c.topY));
        // The 20 frames already run count towards the lifetime. Waiting for the end also leaves
        // the actor empty, which the next case's count of one relies on.
        int gone = 20 + framesUntilGone(200);
        EXPECT_NEAR(gone, c.lifeFrames, 2);
        icon->release();
    }
}

TEST_F(ActionSpritePrompts, OneCostPromptAtATime)
{
    actor->showPromptOnBody(103, 0);
    EXPECT_EQ(actor->getChildrenCount(), 0) << "nothing for a zero cost";
    actor->showPromptOnBody(103, 25);
    ASSERT_EQ(actor->getChildrenCount(), 1);
    EXPECT_TRUE(actor->getm_bCostPromptShowing());
    engine::Node* container = actor->getChildByTag(103);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->getPosition(), engine::Vec2(-30, 30));
    EXPECT_EQ(container->getScale(), 0.8f);
    EXPECT_EQ(container->getZOrder(), 1);
    ASSERT_EQ(container->getChildrenCount(), 3);
    auto* amount = dynamic_cast<NumberLabel*>(container->getChildren()[2]);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getString(), "25");
    EXPECT_EQ(amount->getAnchorPoint(), engine::Vec2(0, 1));
    // The amount starts 40 units before the end of the two preceding children laid side by side:
    // widths of 30 and 50 would give x = 40.
    float expectedX = container->getChildren()[0]->getContentSize().width +
                      container->getChildren()[1]->getContentSize().width - 40;
    EXPECT_EQ(amount->getPosition(), engine::Vec2(expectedX, 45));

    // Asked for while the first is showing, this adds no child. The same request succeeds below,
    // once the first prompt has gone and the flag is clear.
    actor->showPromptOnBody(103, 40);
    EXPECT_EQ(actor->getChildrenCount(), 1) << "a second cost prompt waits for the first";
    int gone = framesUntilGone(200);
    // 0.8 s is 48 frames, plus one; the tolerance accepts 47 to 51.
    EXPECT_NEAR(gone, 49, 2);  // 0.3 + 0.1 + 0.4 s
    EXPECT_FALSE(actor->getm_bCostPromptShowing());
    actor->showPromptOnBody(103, 40);
    EXPECT_EQ(actor->getChildrenCount(), 1);
}

TEST_F(ActionSpritePrompts, CollectedCoinsDriftAndGo)
{
    // Predicts the random drift by drawing the same numbers first. An odd first draw means right,
    // an even one left, and the second gives 0 to 9 units: odd, then 25, gives dx = 5. Seeding
    // again makes the prompt repeat the sequence, so this breaks if the prompt draws in another
    // order.
    engine::srand48(7);
    long first = engine::lrand48();
    long second = engine::lrand48();
    float dx = first % 2 == 1 ? static_cast<float>(second % 10) : -static_cast<float>(second % 10);
    engine::srand48(7);
    actor->showPromptOnBody(106, 12);
    ASSERT_EQ(actor->getChildrenCount(), 1);
    engine::Node* container = actor->getChildren()[0];
    EXPECT_EQ(container->getPosition(), engine::Vec2(0, 40));
    EXPECT_EQ(container->getZOrder(), 1);
    ASSERT_EQ(container->getChildrenCount(), 2);
    EXPECT_EQ(container->getChildren()[0]->getScale(), 0.7f);
    EXPECT_EQ(container->getChildren()[0]->getPosition(), engine::Vec2(-11, 0));
    auto* amount = dynamic_cast<NumberLabel*>(container->getChildren()[1]);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getString(), ":12");
    EXPECT_EQ(amount->getPosition(), engine::Vec2(2, 0));
    // The position and parent are read after the actor may have removed the container, so the test
    // needs its own reference.
    container->retain();
    frames(37);
    EXPECT_EQ(container->getPosition(), engine::Vec2(dx, 90));
    // At most two more frames may pass, so the prompt is gone by frame 39; zero is fine if it has
    // already left.
    EXPECT_LE(framesUntilGone(5), 2);
    EXPECT_EQ(container->getParent(), nullptr);
    container->release();
}

TEST_F(ActionSpritePrompts, OtherKindsShowNothing)
{
    // Includes direct neighbours of the handled kinds (100, 104, 107). The amount is not zero, so
    // a zero cost cannot be the reason that nothing shows.
    for (int kind : {0, 100, 104, 107, -1}) actor->showPromptOnBody(kind, 5);
    EXPECT_EQ(actor->getChildrenCount(), 0);
    EXPECT_EQ(actor->getm_nClass_Id(), 0);
    actor->setm_nClass_Id(40);
    EXPECT_EQ(actor->getm_nClass_Id(), 40);
}
