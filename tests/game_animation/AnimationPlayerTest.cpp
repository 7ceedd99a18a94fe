// Playing clips: frame starts and the frame at a time, passes and loops, going back to the
// default clip or freezing, key frames, flag fields, mirroring, colour and box mapping.
#include "AnimationTestSupport.h"

#include <cstring>

#include "engine/Sprite.h"
#include "game/utils/Tools.h"

using namespace animtest;

namespace {

// "idle" (default, two plain frames), "shot" (durations 2, 1, 3), "keyed" (key frame first),
// "late" (key frame on the second frame only).
class AnimationPlayer : public AnimationTest {
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        writeAnimation("player.dat",
                       animation({
                           clip("idle", {frame(1, 0, {module("m10x10.png", 0, 0)}), frame(1, 0, {module("m30x12.png", 0, 0)})}),
                           clip("shot", {frame(2, 0, {module("m10x10.png", 0, 0)}), frame(1, 0, {module("m30x12.png", 0, 0)}),
                                         frame(3, 0, {module("m40x20.png", 0, 0), module("m10x10.png", 2, 2)})}),
                           clip("keyed", {frame(1, 0x1234, {module("m10x10.png", 0, 0)}), frame(1)}),
                           clip("late", {frame(1), frame(1, 5), frame(1)}),
                       }));
        // At 0.1 s a unit, "idle" lasts 0.2 s, "shot" 0.6 s, "keyed" 0.2 s and "late" 0.3 s. The
        // times in the tests below follow from these lengths.
        n = node("player.dat", "idle", 0.1f);
        n->setKeyFrameEventHandle(&handler);
    }
    MigSprite* clipNamed(const char* name) { return n->getSpriteChildByName(name); }

    MigSpriteNode* n = nullptr;
    RecordingHandler handler;
};

} // namespace

TEST_F(AnimationPlayer, FrameStartsAndTheFrameShownAtATime)
{
    MigSprite* shot = clipNamed("shot");
    // The starts are running sums of the durations 2, 1 and 3, with the total as one extra entry
    // at the end.
    EXPECT_EQ(shot->getFrameStarts(), (std::vector<int>{0, 2, 3, 6}));
    EXPECT_EQ(shot->getTotalDelayUnits(), 6.0f);
    EXPECT_EQ(shot->getFrameCount(), 3);
    // The frames change at 0.2 s and 0.3 s. The times lie on either side of these limits and not
    // on them, where float rounding would decide the frame.
    const struct {
        float at;
        int frame;
    } cases[] = {{0.0f, 0}, {0.05f, 0}, {0.19f, 0}, {0.21f, 1}, {0.25f, 1}, {0.29f, 1}, {0.31f, 2}, {0.59f, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        // Running the clip again sets its time back to zero, so each time in the table counts from
        // the start.
        n->runAnimation("shot", 0, false);
        n->updateAnimation(c.at);
        EXPECT_EQ(frameIndex(n), c.frame);
        EXPECT_EQ(n->getExcutedLoopCount(), 0u);
        // The draw node holds exactly the modules of the frame on show.
        expectDrawsFrame(n, n->getCurrentFrame());
    }
    n->runAnimation("shot", 0, false);
    n->updateAnimation(0.61f);
    EXPECT_EQ(n->getExcutedLoopCount(), 1u) << "the pass ends at 0.6 s";
    EXPECT_EQ(frameIndex(n), 0);
}

TEST_F(AnimationPlayer, LoopsWithoutGoingBackFreezeOnTheLastFrameAndReportOnce)
{
    n->runAnimation("shot", 2, false);
    // Here the first pass has ended at 0.6 s and the second is still running.
    for (int step = 0; step < 11; ++step) n->updateAnimation(0.1f);  // 1.1 s
    EXPECT_EQ(handler.done, 0);
    EXPECT_EQ(n->getExcutedLoopCount(), 1u);
    n->updateAnimation(0.15f);  // past 1.2 s: the second pass ends
    EXPECT_EQ(handler.done, 1);
    EXPECT_TRUE(n->isAnimationDone());
    EXPECT_EQ(n->getCurrentSprite(), clipNamed("shot"));
    EXPECT_EQ(frameIndex(n), 2);
    // Three more seconds must neither move the frozen clip nor send a second report.
    for (int step = 0; step < 30; ++step) n->updateAnimation(0.1f);
    EXPECT_EQ(handler.done, 1);
    EXPECT_EQ(frameIndex(n), 2);
    EXPECT_EQ(n->getExcutedLoopCount(), 2u);

    uint32_t bits;
    // The bytes are copied to compare the exact bit pattern of the float. It lies just below 1.0
    // (0x3F800000), so a frozen clip stays inside its last frame: about 0.999999 * 6 units is
    // still under 6, where a full 1.0 would already be the end.
    std::memcpy(&bits, &MigSpriteNode::kFrozenProgress, sizeof bits);
    EXPECT_EQ(bits, 0x3F7FFFEFu);
}

TEST_F(AnimationPlayer, OnePassBackToDefaultSwitchesInTheSameStepThenReports)
{
    n->runAnimation("idle", 0, false);
    // The default clip is first moved to its second frame, so that finding it on the first one
    // later proves that it was restarted and not resumed.
    n->updateAnimation(0.15f);
    ASSERT_EQ(frameIndex(n), 1);
    n->runAnimation("shot", 1, true);
    // Ends 0.05 s before the pass does; the next step goes to 0.65 s and crosses the end.
    n->updateAnimation(0.55f);
    EXPECT_EQ(handler.done, 0);
    n->updateAnimation(0.1f);
    EXPECT_EQ(handler.done, 1);
    EXPECT_EQ(handler.clipAtDone, clipNamed("idle")) << "reported after the switch";
    EXPECT_EQ(handler.frameAtDone, clipNamed("idle")->getAllFrames()[0]) << "the default restarts at its first frame";
    // A loop count of 0 means endless, which is how the default clip plays after the switch.
    EXPECT_EQ(n->getLoopCount(), 0u);
    EXPECT_TRUE(n->isAnimationDone());
    for (int step = 0; step < 10; ++step) n->updateAnimation(0.1f);
    EXPECT_TRUE(n->isAnimationDone()) << "stays done until another clip is set";
    EXPECT_EQ(handler.done, 1) << "the default loops forever";
    n->runAnimation("shot", 1, true);
    EXPECT_FALSE(n->isAnimationDone());
}

TEST_F(AnimationPlayer, ForeverNeverEndsAndALongStepCountsOnePass)
{
    n->runAnimation("shot", 0, true);
    for (int step = 0; step < 100; ++step) n->updateAnimation(0.1f);
    EXPECT_EQ(handler.done, 0);
    // Ten seconds hold 10 / 0.6 = 16 whole passes, and they are counted even though the clip never
    // ends.
    EXPECT_EQ(n->getExcutedLoopCount(), 16u);
    EXPECT_EQ(n->getCurrentSprite(), clipNamed("shot"));

    n->runAnimation("shot", 3, false);
    // An update counts at most one pass and keeps the time left over. That is why the two updates
    // of zero length below each count another pass, and the third pass ends the run with a single
    // report.
    n->updateAnimation(5.0f);  // eight passes' worth
    EXPECT_EQ(n->getExcutedLoopCount(), 1u);
    n->updateAnimation(0.0f);
    n->updateAnimation(0.0f);
    EXPECT_EQ(n->getExcutedLoopCount(), 3u);
    EXPECT_EQ(handler.done, 1);
}

TEST_F(AnimationPlayer, KeyFramesFireOnAClipChangeButNotOnARestartOverTheSameFrame)
{
    // The change from "idle" to "keyed" puts a new frame on screen, and its flag 0x1234 splits
    // into the fields 4, 3, 2 and 1, lowest bits first.
    n->runAnimation("keyed", 0, false);
    n->updateAnimation(0.01f);
    ASSERT_EQ(handler.keyFrames.size(), 1u);
    const KeyFrameEventParameter& p = handler.keyFrames[0].parameter;
    EXPECT_EQ(p.bits0to3, 4);
    EXPECT_EQ(p.bits4to7, 3);
    EXPECT_EQ(p.bits8to11, 2);
    EXPECT_EQ(p.bitsFrom12, 1);
    EXPECT_EQ(n->getKeyFrameParam().bits0to3, 4);

    n->runAnimation("keyed", 0, false);  // first frame still on screen
    n->updateAnimation(0.01f);
    EXPECT_EQ(handler.keyFrames.size(), 1u);
    // The clip's time is now 0.11 s, on the second frame. The next step reaches 0.21 s, past the
    // end at 0.2 s, so the key frame is entered anew and fires again.
    n->updateAnimation(0.1f);  // second frame (flag 0)
    n->updateAnimation(0.1f);  // the next pass comes back to the key frame
    EXPECT_EQ(handler.keyFrames.size(), 2u);

    // The start mark waits through plain frames for the first key frame.
    n->runAnimation("late", 0, false);
    n->updateAnimation(0.05f);
    EXPECT_EQ(handler.keyFrames.size(), 2u);
    // At 0.15 s the second frame, with flag 5, is shown and reports once; at 0.25 s the plain
    // third frame adds nothing.
    n->updateAnimation(0.1f);
    ASSERT_EQ(handler.keyFrames.size(), 3u);
    EXPECT_EQ(handler.keyFrames[2].frame, clipNamed("late")->getAllFrames()[1]);
    n->updateAnimation(0.1f);
    EXPECT_EQ(handler.keyFrames.size(), 3u);
}

TEST_F(AnimationPlayer, AHandlerMayRunAnotherClipFromAKeyFrame)
{
    // The handler is called in the middle of an update. The clip it starts must survive the rest
    // of that update: "shot" stands on its first frame with the handler's loop count, not that of
    // "keyed".
    handler.onKeyFrame = [](MigSpriteNode* node) { node->runAnimation("shot", 1, false); };
    n->runAnimation("keyed", 1, true);
    n->updateAnimation(0.01f);
    EXPECT_EQ(n->getCurrentSprite(), clipNamed("shot"));
    EXPECT_EQ(frameIndex(n), 0);
    EXPECT_EQ(n->getLoopCount(), 1u);
}

TEST_F(AnimationPlayer, UnknownNamesAndPositionsChangeNothing)
{
    n->runAnimation("shot", 0, false);
    n->updateAnimation(0.25f);
    engine::LogCapture log;
    EXPECT_FALSE(n->runAnimation("nope", 1, true));
    EXPECT_TRUE(log.contains("MigAnimation-runAnimation:cannot find animation by name=nope."));
    EXPECT_FALSE(n->runAnimation(99, 1, true));
    EXPECT_EQ(n->getCurrentSprite(), clipNamed("shot"));
    // A refused clip leaves the running one untouched, including its time, so it goes on without a
    // jump.
    EXPECT_EQ(n->getElapsedTime(), 0.25f);
    EXPECT_TRUE(n->runAnimation(0, 0, false));
    EXPECT_EQ(n->indexOfCurrentSprite(), 0);
}

TEST_F(AnimationPlayer, DelayPerUnitRescalesTheClipAndKeepsTheElapsedTime)
{
    n->runAnimation("shot", 0, false);
    n->updateAnimation(0.25f);
    // The elapsed seconds stay and the units shrink: 0.25 s was 2.5 units, in the second frame,
    // and is now 5 of 6 units, in the third. The update of zero length below is what picks the new
    // frame.
    n->setDelayPerUnit(0.05f);
    EXPECT_FLOAT_EQ(n->getSpriteDuration(), 0.3f);
    EXPECT_EQ(n->getElapsedTime(), 0.25f);
    n->updateAnimation(0.0f);
    EXPECT_EQ(frameIndex(n), 2) << "progress jumps with the new unit";
}

TEST(KeyFrameParameter, FlagFieldsKeepTheSignAboveBit12)
{
    // The lower three fields are four bits each and never negative; the last one is all the rest,
    // shifted with its sign. -0x1234 is 0xFFFFEDCC in two's complement, which gives 12, 12, 13 and
    // 0xFFFFE, that is -2.
    const struct {
        int32_t flag;
        int32_t f0, f1, f2, f3;
    } cases[] = {{0x1234, 4, 3, 2, 1}, {0, 0, 0, 0, 0}, {-1, 15, 15, 15, -1}, {-0x1234, 12, 12, 13, -2},
                 {0x7fffffff, 15, 15, 15, 0x7ffff}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        KeyFrameEventParameter p;
        p.decode(c.flag);
        EXPECT_EQ(p.bits0to3, c.f0);
        EXPECT_EQ(p.bits4to7, c.f1);
        EXPECT_EQ(p.bits8to11, c.f2);
        EXPECT_EQ(p.bitsFrom12, c.f3);
    }
}

TEST_F(AnimationPlayer, NegativeFlagsAreNoKeyFrames)
{
    writeAnimation("negative.dat", animation({clip("a", {frame(1, -0x1234), frame(1, 0)})}));
    MigSpriteNode* other = node("negative.dat");
    other->setKeyFrameEventHandle(&handler);
    // Four steps run through the clip of 0.2 s twice, so the frame with the negative flag comes
    // round again and still reports nothing.
    for (int step = 0; step < 4; ++step) other->updateAnimation(0.1f);
    EXPECT_TRUE(handler.keyFrames.empty());
}

TEST_F(AnimationPlayer, FlipForcesTheSignOfTheScale)
{
    n->setScale(1.5f);
    n->setFlipX(true);
    EXPECT_EQ(n->getScaleX(), -1.5f);
    EXPECT_EQ(n->getScaleY(), 1.5f);
    // Setting the same flip twice must not turn the image back: the size of the scale is kept and
    // only its sign is set.
    n->setFlipX(true);
    EXPECT_EQ(n->getScaleX(), -1.5f);
    n->setFlipX(false);
    EXPECT_EQ(n->getScaleX(), 1.5f);
    n->setFlipY(true);
    EXPECT_EQ(n->getScaleY(), -1.5f);
    EXPECT_TRUE(n->getFlipY());
    n->setFlipY(false);
    EXPECT_EQ(n->getScaleY(), 1.5f);
}

TEST(AnimationBoxes, FrameRectanglesMapIntoTheStageWithTheMirror)
{
    engine::Node* actor = engine::Node::create();
    actor->setPosition(engine::Vec2(100, 100));
    const engine::Rect r(10, -60, 30, 40);
    // A mirrored axis swaps the edges, so the far edge becomes the near one. With a scale of -2
    // the left side is 100 - 2 * (10 + 30) = 20 and the width 60; with y mirrored the bottom is
    // 100 - (-60 + 40) = 120. Width and height stay positive.
    const struct {
        float sx, sy;
        engine::Rect expected;
    } cases[] = {
        {1, 1, {110, 40, 30, 40}},  {-1, 1, {60, 40, 30, 40}},   {2, 1, {120, 40, 60, 40}},
        {-2, 1, {20, 40, 60, 40}},  {1, -1, {110, 120, 30, 40}}, {-1, -1, {60, 120, 30, 40}},
        {0.5f, 0.5f, {105, 70, 15, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sx) + ", " + std::to_string(c.sy));
        EXPECT_EQ(Tools::getRectFromMigAnim(r, actor, c.sx, c.sy), c.expected);
    }
    engine::AutoreleasePool::shared().drain();
}

TEST_F(AnimationPlayer, ColourAndOpacityReachTheFramesOnShowAndThoseShownLater)
{
    n->runAnimation("shot", 0, false);
    n->setColor(engine::Color3B(255, 0, 0));
    n->setOpacity(100);
    for (engine::Node* child : n->getDrawNode()->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        EXPECT_EQ(sprite->getColor(), engine::Color3B(255, 0, 0));
        EXPECT_EQ(sprite->getOpacity(), 100);
    }
    // At 0.35 s the third frame is on show. It needs one sprite more than the first, and that one
    // must also get the colour set before it was used.
    n->updateAnimation(0.35f);
    ASSERT_EQ(n->getCurrentFrame(), clipNamed("shot")->getAllFrames()[2]);
    ASSERT_EQ(drawnSprites(n).size(), 2u) << "the later frame shows more images than the first";
    for (engine::Sprite* later : drawnSprites(n)) {
        EXPECT_EQ(later->getColor(), engine::Color3B(255, 0, 0));
        EXPECT_EQ(later->getOpacity(), 100);
    }
    EXPECT_EQ(n->getOpacity(), 100);
    // The colour and opacity are handed to the images; the node's own displayed values do not
    // follow them.
    EXPECT_EQ(n->getDisplayedOpacity(), 0);
    EXPECT_EQ(n->getDisplayedColor(), engine::Color3B(255, 255, 255));

    const engine::BlendFunc additive = engine::BlendFunc::additive();
    n->setBlendFunc(additive);
    for (engine::Sprite* later : drawnSprites(n)) EXPECT_EQ(later->getBlendFunc(), additive);
    n->updateAnimation(0.3f);  // the next pass shows the first frame
    for (engine::Node* child : n->getDrawNode()->getChildren())
        EXPECT_EQ(dynamic_cast<engine::Sprite*>(child)->getBlendFunc(), additive);
}

TEST_F(AnimationPlayer, AnEmptyNodePlaysClipsAddedByHand)
{
    MigSpriteNode* empty = MigSpriteNode::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getSpriteCount(), 0);
    EXPECT_EQ(empty->indexOfCurrentSprite(), -1);
    MigSprite* clip = MigSprite::create("hand");
    for (int units : {1, 0, 2}) {
        MigFrame* f = MigFrame::create();
        f->setDuration(units);
        MigModule image;
        // The image can be looked up because the node built in SetUp has already loaded the atlas.
        image.image = engine::SpriteFrameCache::getInstance()->spriteFrameByName("m10x10.png");
        f->addModule(image);
        clip->addFrame(f);
    }
    clip->refreshFrameInfo();
    // The middle frame starts and ends at 1, so no time falls into it: 0.15 s is 1.5 units and
    // belongs to the last frame.
    EXPECT_EQ(clip->getFrameStarts(), (std::vector<int>{0, 1, 1, 3}));
    empty->addSprite(clip);
    empty->setDelayPerUnit(0.1f);
    EXPECT_TRUE(empty->runAnimation("hand", 1, false));
    ASSERT_NE(empty->getDrawNode(), nullptr);
    // The first frame is drawn as soon as the clip is run, before any update.
    EXPECT_EQ(empty->getDrawNode()->getChildrenCount(), 1);
    empty->updateAnimation(0.15f);
    EXPECT_EQ(empty->getCurrentFrame(), clip->getAllFrames()[2]) << "a frame of no units is never shown";
}
