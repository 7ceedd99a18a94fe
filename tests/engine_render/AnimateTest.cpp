// Frame animation: Animate shows each frame when its start time is reached, loops, and
// restores the original frame when asked.
#include "RenderTestSupport.h"

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

using namespace engine;

namespace {

// Steps Animate by hand, without a director, and checks which frame the sprite shows after each
// step. The fixture loads the atlas into the shared frame cache first, because animations and
// sprites here are built from frame names found there.
class AnimateTest : public render_test::RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist");
    }
    static SpriteFrame* frame(const char* name) { return SpriteFrameCache::getInstance()->spriteFrameByName(name); }
};

} // namespace

TEST_F(AnimateTest, FramesChangeAtTheirStartTimesAcrossLoops)
{
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithName("plain.png");
    animation->addSpriteFrameWithName("trimmed.png", 2.0f);  // two units long
    animation->addSpriteFrameWithName("rotated.png");
    animation->setDelayPerUnit(0.1f);
    animation->setLoops(2);
    // The units 1 + 2 + 1 at 0.1 s each; two loops make the 0.8 s below.
    EXPECT_FLOAT_EQ(0.4f, animation->getDuration());

    Sprite* sprite = Sprite::createWithSpriteFrameName("white.png");
    Animate* animate = Animate::create(animation);
    ASSERT_NE(nullptr, animate);
    EXPECT_FLOAT_EQ(0.8f, animate->getDuration());
    animate->startWithTarget(sprite);
    struct Step {
        float dt;
        const char* shown;
    };
    // Frames start at 0, 0.1 and 0.3 s of a 0.4 s loop. The steps add up: 0.11 shows the second
    // frame, 0.41 is 0.01 into the second loop and shows the first again, and 0.91 is past the
    // end, where the last frame stays.
    const Step steps[] = {
        {0.0f, "plain.png"},    {0.05f, "plain.png"},   {0.06f, "trimmed.png"}, {0.15f, "trimmed.png"},
        {0.05f, "rotated.png"}, {0.1f, "plain.png"},    {0.25f, "trimmed.png"}, {0.05f, "rotated.png"}, {0.2f, "rotated.png"},
    };
    float time = 0;
    for (const Step& s : steps) {
        time += s.dt;
        SCOPED_TRACE(time);
        animate->step(s.dt);
        EXPECT_TRUE(sprite->isFrameDisplayed(frame(s.shown)));
    }
    EXPECT_TRUE(animate->isDone());
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenStopped)
{
    Animation* animation = Animation::createWithSpriteFrames({frame("plain.png"), frame("rotated.png")}, 0.1f);
    animation->setRestoreOriginalFrame(true);
    Sprite* sprite = Sprite::createWithSpriteFrameName("white.png");
    Animate* animate = Animate::create(animation);
    animate->startWithTarget(sprite);
    animate->step(0);
    animate->step(0.15f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame("rotated.png")));
    animate->stop();
    EXPECT_TRUE(sprite->isFrameDisplayed(frame("white.png")));
    // The content size must come back along with the picture.
    EXPECT_EQ(Size(8, 8), sprite->getContentSize());
}

TEST_F(AnimateTest, MissingFrameNamesAreLoggedAndSkipped)
{
    LogCapture log;
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithName("gone.png");
    animation->addSpriteFrameWithName("plain.png");
    // The missing name adds no empty entry, so the list holds just the frame that was found.
    EXPECT_EQ(1u, animation->getFrames().size());
    EXPECT_TRUE(log.contains("Animation: no sprite frame named gone.png"));
    // An animation without frames has nothing to show, so no action is made from it.
    EXPECT_EQ(nullptr, Animate::create(Animation::create()));
}
