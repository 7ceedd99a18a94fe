// Loading animation files: the rectangle conversion, module placement, the template cache,
// the .xml walk with its defaults, and damaged or missing files.
#include "AnimationTestSupport.h"

#include <cmath>

#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"

using namespace animtest;

namespace {

class AnimationLoader : public AnimationTest {};

// A clip that is missing or has no frames gives null, so a test can assert on the result instead
// of calling front() on an empty vector.
MigFrame* firstFrame(MigSpriteNode* n, int clip = 0)
{
    MigSprite* s = n->getSpriteChildByIndex(clip);
    return s && !s->getAllFrames().empty() ? s->getAllFrames().front() : nullptr;
}

} // namespace

TEST_F(AnimationLoader, RectanglesTurnFromEditorSpaceIntoNodeSpaceInBothForms)
{
    auto record = animation({clip("a", {frame(1)})});
    // The records measure y downwards from a rectangle's top edge, nodes measure it upwards from
    // the bottom edge, so y becomes -(y + height): red gives -(20 + 40) = -60 and green -(-52 +
    // 47) = 5. x, width and height stay as they are.
    record.clips[0].frames[0].red = {10, 20, 30, 40};
    record.clips[0].frames[0].green = {-11, -52, 22, 47};
    writeAnimation("rect.dat", record);
    writeAnimation("rect.xml", record);
    // Both forms are written from one record, so a difference between the binary and the XML
    // reader shows up as a failure of just one of the two.
    for (const char* file : {"rect.dat", "rect.xml"}) {
        SCOPED_TRACE(file);
        MigSpriteNode* n = node(file);
        ASSERT_NE(firstFrame(n), nullptr);
        EXPECT_EQ(firstFrame(n)->getRectRed(), engine::Rect(10, -60, 30, 40));
        EXPECT_EQ(firstFrame(n)->getRectGreen(), engine::Rect(-11, 5, 22, 47));
    }
}

TEST_F(AnimationLoader, ModulesAreCentredWithTheirTurnAndMirror)
{
    struct Case {
        int flip, rotate;
        engine::Vec2 centre;
        float rotation, scaleX, scaleY;
    };
    // Each module is 40 by 20 with its corner at (5, 5). Upright, its centre is (5 + 20, -(5 +
    // 10)) = (25, -15). Turned by 90 or 270 degrees it covers 20 by 40, so the centre moves to (5
    // + 10, -(5 + 20)) = (15, -25). A turn of 45 is not a quarter turn and counts as none. Flip 1
    // mirrors x, flip 2 mirrors y, and the unknown flip 7 mirrors nothing.
    const Case cases[] = {
        {0, 0, {25, -15}, 0, 1, 1},    {0, 90, {15, -25}, 90, 1, 1},  {0, 270, {15, -25}, 270, 1, 1},
        {0, 180, {25, -15}, 180, 1, 1}, {0, 45, {25, -15}, 0, 1, 1},   {1, 0, {25, -15}, 0, -1, 1},
        {2, 90, {15, -25}, 90, 1, -1},  {7, 0, {25, -15}, 0, 1, 1},
    };
    std::vector<migformat::ModuleRecord> modules;
    // All the cases become modules of one frame in table order, so sprite i below belongs to case
    // i.
    for (const Case& c : cases) modules.push_back(module("m40x20.png", 5, 5, c.flip, c.rotate));
    writeAnimation("place.dat", animation({clip("a", {frame(1, 0, modules)})}));
    MigSpriteNode* n = node("place.dat");
    // The first frame is on show: the node's sprites show its modules.
    const std::vector<engine::Sprite*> sprites = drawnSprites(n);
    ASSERT_EQ(sprites.size(), std::size(cases));
    for (size_t i = 0; i < sprites.size(); ++i) {
        SCOPED_TRACE("flip " + std::to_string(cases[i].flip) + " rotate " + std::to_string(cases[i].rotate));
        // The content size stays 40 by 20 for turned modules too. Swapping width and height
        // affects only where the centre goes; the rotation turns the image itself.
        EXPECT_EQ(sprites[i]->getContentSize(), engine::Size(40, 20));
        EXPECT_EQ(sprites[i]->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_EQ(sprites[i]->getPosition(), cases[i].centre);
        EXPECT_EQ(sprites[i]->getRotation(), cases[i].rotation);
        EXPECT_EQ(sprites[i]->getScaleX(), cases[i].scaleX);
        EXPECT_EQ(sprites[i]->getScaleY(), cases[i].scaleY);
    }
    // Its modules in drawing order inside the batch.
    expectDrawsFrame(n, firstFrame(n));
}

TEST_F(AnimationLoader, TheNodeTakesTheTemplatesNamesAndDefaultClip)
{
    // The clips have different lengths, so the duration below also tells which of them was chosen:
    // "walk" has 2 + 2 units, which at 0.1 s a unit makes 0.4 s, while "stand" would give 0.1 s.
    writeAnimation("names.dat", animation({clip("stand", {frame(1)}), clip("walk", {frame(2), frame(2)})}));
    MigSpriteNode* byName = node("names.dat", "walk");
    EXPECT_EQ(byName->getName(), "test");
    EXPECT_EQ(byName->getXmlName(), "anim/names.dat");
    EXPECT_EQ(byName->getPlistName(), "anim/test_atlas.plist");
    EXPECT_EQ(byName->getTextureName(), "anim/test_atlas.png");
    EXPECT_EQ(byName->getDefaultSprite()->getName(), "walk");
    EXPECT_EQ(byName->getCurrentSprite(), byName->getDefaultSprite());
    EXPECT_EQ(byName->indexOfCurrentSprite(), 1);
    EXPECT_EQ(byName->getSpriteDuration(), 0.4f);
    // The container's class shows whether batching is on: by default it is a sprite batch node,
    // and the last check of this test turns that off.
    EXPECT_NE(dynamic_cast<engine::SpriteBatchNode*>(byName->getDrawNode()), nullptr);
    // A default name no clip has leaves the first clip as default.
    EXPECT_EQ(node("names.dat", "missing")->getDefaultSprite()->getName(), "stand");
    // Without batching the container is a plain node.
    MigSpriteNode* plain = MigSpriteNode::create("names.dat", kAtlas, "anim/", false, nullptr, 0.1f);
    EXPECT_EQ(dynamic_cast<engine::SpriteBatchNode*>(plain->getDrawNode()), nullptr);
}

TEST_F(AnimationLoader, TwoNodesOfOneFileReadItOnceShareItsFramesAndOwnTheirSprites)
{
    writeAnimation("twice.dat", animation({clip("a", {frame(1, 0, {module("m10x10.png", 0, 0)})})}));
    // The capture starts before the first node and stays open for both, so the counts below add up
    // the lines of the two creations.
    engine::LogCapture log;
    MigSpriteNode* first = node("twice.dat");
    std::vector<std::string> markers;
    // These lines are copied before the second node exists, so the order check further down sees
    // only the load of the first one.
    for (const std::string& line : log.lines())
        if (line.find("MigAnimationLoader::loadBin ") != std::string::npos && line.size() < 80) markers.push_back(line);
    MigSpriteNode* second = node("twice.dat");
    // One marker appears once for two nodes and so belongs to the work the second node skips. The
    // template cache, in contrast, is asked once by each node.
    EXPECT_EQ(log.count("MigAnimationLoader::loadBin 7"), 1);
    EXPECT_EQ(log.count("MigAnimationLoader::loadBin 5"), 2);
    EXPECT_EQ(log.count("MigAnimationCache::createAnimationFromCache  anim/test_atlas.plist"), 2);
    ASSERT_GE(markers.size(), 6u);
    const char* order[] = {"5", "7", "xmlName anim/twice.dat", "1", "2", "4", "3"};
    size_t at = 0;
    // The position moves on only when a line holds the marker expected next. Other lines may stand
    // in between, but a marker that comes too early is passed over and leaves the count short at
    // the end.
    for (const std::string& line : markers)
        if (at < std::size(order) && line.find(std::string("loadBin ") + order[at]) != std::string::npos) ++at;
    EXPECT_EQ(at, std::size(order)) << "progress markers out of order";
    // Sprites belong to one node, since each node colours and places its own. The frames they are
    // filled from are the same objects in both nodes, and the cache holds a single record.
    EXPECT_NE(drawnSprites(first)[0], drawnSprites(second)[0]);
    EXPECT_EQ(firstFrame(first), firstFrame(second));
    EXPECT_EQ(MigAnimationCache::getShared()->getAnimations().size(), 1u);
}

TEST_F(AnimationLoader, XmlDefaultsUnknownElementsAndNonNumbers)
{
    // The first frame leaves out its duration and flag, its module leaves out y, and it contains
    // an element the loader does not know. The second has a duration that is not a number and
    // rectangles with attributes left out. The last clip has no frames at all.
    writeBytes("defaults.xml", R"(<?xml version="1.0"?>
<animation name="x">
  <sprite name="a">
    <frame><module name="m10x10.png" x="3"/><note x="99" duration="7"/></frame>
    <frame duration="two" flag="5"><red_rect x="1" y="2" width="3" height="4"/><green_rect width="8"/></frame>
  </sprite>
  <sprite name="b"/>
</animation>)");
    MigSpriteNode* n = node("defaults.xml");
    ASSERT_EQ(n->getSpriteCount(), 2);
    const auto& frames = n->getSpriteChildByIndex(0)->getAllFrames();
    ASSERT_EQ(frames.size(), 2u);
    // A missing duration counts as 1, and the 7 on the unknown element does not leak into the
    // frame.
    EXPECT_EQ(frames[0]->getDuration(), 1);
    EXPECT_EQ(frames[0]->getFlag(), 0);
    ASSERT_EQ(frames[0]->getModules().size(), 1u);
    // With x = 3 and a missing y read as 0, the centre of the 10 by 10 image is (3 + 5, -(0 + 5))
    // = (8, -5).
    EXPECT_EQ(frames[0]->getModules()[0].position, engine::Vec2(8, -5));
    // A duration that is present but not a number becomes 0 and not the default of 1, so the two
    // cases must stay apart in the reader.
    EXPECT_EQ(frames[1]->getDuration(), 0);
    EXPECT_EQ(frames[1]->getFlag(), 5);
    EXPECT_EQ(frames[1]->getRectRed(), engine::Rect(1, -6, 3, 4));
    // Attributes left out of a rectangle are 0, so only the width of 8 remains.
    EXPECT_EQ(frames[1]->getRectGreen(), engine::Rect(0, 0, 8, 0));
    EXPECT_EQ(n->getSpriteChildByIndex(1)->getFrameCount(), 0);
}

TEST_F(AnimationLoader, NoClipsOrNoModulesStillLoad)
{
    // Without clips there is no current sprite, so updating must do nothing and running a clip by
    // name must report failure.
    writeAnimation("empty_clips.dat", animation({}));
    MigSpriteNode* none = node("empty_clips.dat");
    EXPECT_EQ(none->getSpriteCount(), 0);
    EXPECT_EQ(none->getCurrentSprite(), nullptr);
    none->updateAnimation(0.5f);
    EXPECT_FALSE(none->runAnimation("a", 1, true));

    // The first frame lasts 2 units and has no images. At 0.15 s it is still on show, and at 0.25
    // s, past its end at 0.2 s, the second frame puts one sprite into the draw node.
    writeAnimation("bare.dat", animation({clip("a", {frame(2), frame(1, 0, {module("m10x10.png", 0, 0)})})}));
    MigSpriteNode* bare = node("bare.dat");
    EXPECT_EQ(bare->getDrawNode()->getChildrenCount(), 0);
    bare->updateAnimation(0.15f);
    EXPECT_EQ(frameIndex(bare), 0) << "an empty frame still holds its two units";
    bare->updateAnimation(0.1f);
    EXPECT_EQ(frameIndex(bare), 1);
    EXPECT_EQ(bare->getDrawNode()->getChildrenCount(), 1);
}

// Damaged input: one line naming the file, no crash, and the node plays what could be read.
TEST_F(AnimationLoader, DamagedFilesGiveOneLineAndWhatCouldBeRead)
{
    // The bytes of a real file are the raw material for the cut and lengthened cases. At most 4096
    // bytes are read back, so the sample has to stay smaller than that.
    std::string good;
    {
        writeAnimation("good.dat", animation({clip("a", {frame(1, 0, {module("m10x10.png", 0, 0)})}),
                                              clip("b", {frame(1), frame(1)})}));
        FILE* f = std::fopen((scratch_ + "anim/good.dat").c_str(), "rb");
        char buffer[4096];
        size_t n = std::fread(buffer, 1, sizeof buffer, f);
        std::fclose(f);
        good.assign(buffer, n);
    }
    // A correct start of a file up to the animation's name. The number appended next is read as
    // the count of clips, which lets the cases below claim any count they like.
    const std::string header = text("anim-dat 1") + text("x");
    struct Case {
        const char* file;
        std::string bytes;
        int clips;  // clips the node holds afterwards
    };
    // The binary reader keeps what it had read before the damage: a clip whose frames or name
    // break off still counts, and a claimed 0x7fffffff clips shrink to the one present. Six bytes
    // end inside the format mark, so nothing is left. Bytes after a complete file cost a report
    // but no clip. XML is read as a whole document, so a broken one gives no clips. The binary XML
    // case passes its length because the bytes contain a zero.
    const Case cases[] = {
        {"empty.dat", "", 0},
        {"cut_in_second_clip.dat", good.substr(0, good.size() - 20), 2},
        {"cut_in_header.dat", good.substr(0, 6), 0},
        {"trailing.dat", good + "junk", 2},
        {"huge_clip_count.dat", header + int32(0x7fffffff) + text("a") + int32(0), 1},
        {"huge_frame_count.dat", header + int32(1) + text("a") + int32(0x7fffffff) + int32(1), 1},
        {"huge_string.dat", header + int32(1) + int32(0x7ffffff0) + "abc", 1},
        {"malformed.xml", "<animation name='x'><sprite name='a'></animation>", 0},
        {"deep.xml", std::string(5000, '<'), 0},
        {"no_animation.xml", "<sprite name='a'/>", 0},
        {"binary.xml", std::string("\xff\xfe\x00\x01", 4), 0},
        {"empty.xml", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeBytes(c.file, c.bytes);
        // A new capture for every case keeps the reports of one file from being counted for the
        // next.
        engine::LogCapture log;
        MigSpriteNode* n = node(c.file);
        ASSERT_NE(n, nullptr);
        std::vector<std::string> reports;
        // Lines of the loader's and the cache's own progress are left out; what remains are the
        // reports, of which there must be exactly one.
        for (const std::string& line : log.lines())
            if (line.find("MigAnimationLoader::") == std::string::npos &&
                line.find("MigAnimationCache::") == std::string::npos)
                reports.push_back(line);
        ASSERT_EQ(reports.size(), 1u) << (reports.empty() ? "" : reports.back());
        EXPECT_NE(reports[0].find(std::string("anim/") + c.file), std::string::npos) << reports[0];
        EXPECT_EQ(n->getSpriteCount(), c.clips);
        // Clips that were read only in part must also play. Five steps of 0.1 s run through the
        // frames that survived, including clips with none.
        for (int i = 0; i < n->getSpriteCount(); ++i) {
            n->runAnimation(i, 1, false);
            for (int step = 0; step < 5; ++step) n->updateAnimation(0.1f);
        }
    }
}

TEST_F(AnimationLoader, MissingFilesAndImagesAreReportedOnce)
{
    struct Case {
        const char* file;
        const char* atlas;
        const char* expected;
    };
    // Two of the three images are not in the atlas. They are reported together in one line that
    // gives their number, and the third is still loaded.
    writeAnimation("holes.dat", animation({clip("a", {frame(1, 0, {module("nowhere.png", 0, 0), module("m10x10.png", 0, 0),
                                                                    module("gone.png", 1, 1)})})}));
    const Case cases[] = {
        {"absent.dat", kAtlas, "cannot open animation file anim/absent.dat"},
        {"absent.xml", kAtlas, "\"anim/absent.xml\" not found"},
        {"holes.dat", kAtlas, "2 module(s) of anim/holes.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        engine::LogCapture log;
        MigSpriteNode* n = node(c.file, nullptr, 0.1f, c.atlas);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(log.count(c.expected), 1);
        // A node whose file could not be opened has no clips, yet a long update on it must go
        // through.
        n->updateAnimation(1.0f);
    }
    MigSpriteNode* holes = node("holes.dat");
    EXPECT_EQ(holes->getCurrentFrame()->getModules().size(), 1u) << "the image the atlas has still shows";
    EXPECT_EQ(drawnSprites(holes).size(), 1u);
}

TEST_F(AnimationLoader, TheCacheRemovesRecordsAndStartsAfreshAfterAPurge)
{
    writeAnimation("keep.dat", animation({clip("a", {frame(1, 0, {module("m10x10.png", 0, 0)})})}));
    node("keep.dat");
    MigAnimationCache* cache = MigAnimationCache::getShared();
    ASSERT_NE(cache->getAnimationCache("anim/keep.dat"), nullptr);
    // Records are found by the exact path, and a difference in upper and lower case is a different
    // key.
    EXPECT_EQ(cache->getAnimationCache("anim/KEEP.dat"), nullptr);
    cache->removeAnimationCache("anim/keep.dat");
    EXPECT_EQ(cache->getAnimationCache("anim/keep.dat"), nullptr);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->spriteFrameByName("m10x10.png"), nullptr)
        << "removing one record keeps its atlas";

    node("keep.dat");
    // Clearing the whole cache drops the atlas images as well, unlike the removal of a single
    // record above.
    cache->removeAllCache();
    EXPECT_TRUE(cache->getAnimations().empty());
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->spriteFrameByName("m10x10.png"), nullptr);
    // A node built again reloads the atlas its template names.
    MigSpriteNode* again = node("keep.dat");
    EXPECT_EQ(again->getCurrentFrame()->getModules().size(), 1u);
    MigAnimationCache::purgeAll();
    EXPECT_TRUE(MigAnimationCache::getShared()->getAnimations().empty());
}

// The clips a template's nodes share live as long as one of those nodes: a record removed
// meanwhile leaves the nodes playing, and nodes made after the last one went build anew.
TEST_F(AnimationLoader, SharedClipsLiveWhileANodeOfTheirFileLives)
{
    writeAnimation("shared.dat", animation({clip("a", {frame(1, 0, {module("m10x10.png", 0, 0)}),
                                                       frame(1, 0, {module("m30x12.png", 0, 0), module("m40x20.png", 1, 1)})})}));
    MigSpriteNode* first = node("shared.dat");
    // The extra reference keeps the node alive when the pool is drained further down; from then on
    // it is the only one, so the test decides when the node ends.
    first->retain();
    MigSpriteNode* second = node("shared.dat");
    second->retain();
    AnimationCache* record = MigAnimationCache::getShared()->getAnimationCache("anim/shared.dat");
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->clipSet, nullptr);
    EXPECT_EQ(first->getSprites(), second->getSprites());

    // This gives back the test's own reference, and draining the pool gives back the other one,
    // which is what destroys the second node.
    second->release();
    engine::AutoreleasePool::shared().drain();
    EXPECT_NE(record->clipSet, nullptr) << "one node still plays the clips";
    first->release();
    // The record outlives the clips. Its pointer does not keep them alive and reads null once the
    // last node is gone, so a user of the record has to check it.
    EXPECT_EQ(record->clipSet, nullptr) << "the last node took the clips with it";

    MigSpriteNode* survivor = node("shared.dat");
    survivor->retain();
    MigAnimationCache::getShared()->removeAnimationCache("anim/shared.dat");
    // The clip lasts 0.2 s, so four steps show both frames, one with a single image and one with
    // two. Redrawing therefore needs more than the images already on screen, after the record is
    // gone.
    for (int i = 0; i < 4; ++i) {
        survivor->updateAnimation(0.1f);
        expectDrawsFrame(survivor, survivor->getCurrentFrame());
    }
    MigSpriteNode* later = node("shared.dat");
    ASSERT_NE(later, nullptr);
    EXPECT_NE(later->getSprites(), survivor->getSprites()) << "a new record builds its own clips";
    survivor->release();
}

// An atlas reloaded while a node lives: that node keeps its images, a new node shows the
// images the atlas registers now.
TEST_F(AnimationLoader, ANodeMadeAfterTheAtlasWasReloadedShowsTheReloadedImages)
{
    writeAnimation("reload.dat", animation({clip("a", {frame(1, 0, {module("m10x10.png", 0, 0)})})}));
    MigSpriteNode* before = node("reload.dat");
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* oldImage = frames->spriteFrameByName("m10x10.png");
    ASSERT_NE(oldImage, nullptr);
    // Removing the images by their plist imitates an atlas that is unloaded while the template and
    // a node of it are still there.
    frames->removeSpriteFramesFromFile(std::string("anim/") + kAtlas);
    ASSERT_EQ(frames->spriteFrameByName("m10x10.png"), nullptr);

    MigSpriteNode* after = node("reload.dat");
    engine::SpriteFrame* newImage = frames->spriteFrameByName("m10x10.png");
    ASSERT_NE(newImage, nullptr);
    // Comparing addresses works because the first node still holds the old image, so its memory
    // cannot have been given to the new one.
    ASSERT_NE(newImage, oldImage);
    EXPECT_EQ(firstFrame(after)->getModules()[0].image, newImage);
    EXPECT_EQ(firstFrame(before)->getModules()[0].image, oldImage);
    // A quarter of a second runs past the end of the one-unit clip, so the old node goes on
    // showing its frame after the reload.
    before->updateAnimation(0.25f);
    expectDrawsFrame(before, before->getCurrentFrame());
}
