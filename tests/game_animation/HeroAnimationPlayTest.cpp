// The hero's two shipped animation files load through the game's loader, name every clip
// the hero asks for, and every clip plays through with all its frames and images.
#include "AnimationTestSupport.h"

#include <set>

#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"

using namespace animtest;

namespace {

// Plays every clip of the two hero files to its end, then compares the binary and XML forms of the
// body file. The expected clip names are put together from the suffix tables below and must match
// the names found in each file. Each clip is then driven by fixed time steps while a handler
// counts its events and the test collects the frames shown. The comparison test plays nothing: it
// walks two nodes side by side, clip by clip and frame by frame.
const char* const kBodySuffixes[16] = {"up",      "down",    "left",  "right", "zshang1", "zshang2",
                                       "zshang3", "zxia1",   "zxia2", "zxia3", "yshang1", "yshang2",
                                       "yshang3", "yxia1",   "yxia2", "yxia3"};
const char* const kGunSuffixes[16] = {"up",  "down", "left", "right", "zs1", "zs2", "zs3", "zx1",
                                      "zx2", "zx3",  "ys1",  "ys2",   "ys3", "yx1", "yx2", "yx3"};

// Returns a set, so the order of clips in a file does not matter when the names are compared. The
// body file has 2 actions times 16 suffixes, which makes 32 names.
std::set<std::string> heroClipNames(bool guns)
{
    std::set<std::string> names;
    if (!guns) {
        for (const char* action : {"stand_", "walk_"})
            for (const char* s : kBodySuffixes) names.insert(std::string(action) + s);
        return names;
    }
    // Joins the three parts into names such as "sq_up" and "sq_fire_up": 6 prefixes times 2
    // middles times 16 suffixes make 192.
    for (const char* prefix : {"sq", "jq", "sdq", "jjq", "jtl", "rpg"})
        for (const char* middle : {"_", "_fire_"})
            for (const char* s : kGunSuffixes) names.insert(std::string(prefix) + middle + s);
    return names;
}

class HeroAnimationPlay : public AnimationTest {};

} // namespace

TEST_F(HeroAnimationPlay, EveryClipOfBothFilesPlaysThroughAllItsFrames)
{
    struct File {
        const char* dat;
        const char* plist;
        const char* defaultClip;
        bool guns;
    };
    int clipsPlayed = 0;
    for (const File& f : {File{"hero0.dat", "hero0.plist", "stand_down", false}, File{"guns0.dat", "guns0.plist", "jq_up", true}}) {
        SCOPED_TRACE(f.dat);
        // Must exist before the node is created, since it is the loading that may log the lines
        // searched for below.
        engine::LogCapture log;
        MigSpriteNode* n = MigSpriteNode::create(f.dat, f.plist, "anim/", true, f.defaultClip, 0.1f);
        ASSERT_NE(n, nullptr);
        for (const std::string& line : log.lines()) {
            EXPECT_EQ(line.find("MigAnimationLoader: "), std::string::npos) << line;
            EXPECT_EQ(line.find("MigAnimationCache: "), std::string::npos) << line;
        }
        ASSERT_NE(n->getDefaultSprite(), nullptr);
        EXPECT_EQ(n->getDefaultSprite()->getName(), f.defaultClip);
        std::set<std::string> names;
        for (MigSprite* clip : n->getSprites()) names.insert(clip->getName());
        // Set equality fails on a missing name and on an unexpected one. A name used twice would
        // merge here, but it would still raise the clip count checked at the end.
        EXPECT_EQ(names, heroClipNames(f.guns));

        auto* batch = dynamic_cast<engine::SpriteBatchNode*>(n->getDrawNode());
        ASSERT_NE(batch, nullptr) << "the texture " << n->getTextureName() << " loads";
        for (MigSprite* clip : n->getSprites()) {
            SCOPED_TRACE(clip->getName());
            ASSERT_GT(clip->getTotalDelayUnits(), 0.0f);
            RecordingHandler handler;
            n->setKeyFrameEventHandle(&handler);
            ASSERT_TRUE(n->runAnimation(clip->getName().c_str(), 1, false));
            std::set<MigFrame*> shown;
            // A step of 0.05 is half the 0.1 delay given at creation, so a frame that lasts one
            // delay cannot fall between two steps. The limit of 200 steps, 10 seconds of play,
            // makes a clip that never ends fail below instead of looping forever.
            for (int step = 0; step < 200 && !n->isAnimationDone(); ++step) {
                n->updateAnimation(0.05f);
                // A frame seen in several steps counts once, because the set holds pointers. Its
                // size can therefore be compared with the clip's frame count.
                shown.insert(n->getCurrentFrame());
                ASSERT_GT(n->getDrawNode()->getChildrenCount(), 0);
                for (engine::Node* child : n->getDrawNode()->getChildren()) {
                    auto* sprite = dynamic_cast<engine::Sprite*>(child);
                    ASSERT_NE(sprite, nullptr);
                    // A batch node draws its children with one texture, so a sprite with another
                    // texture would not show its own image.
                    EXPECT_EQ(sprite->getTexture(), batch->getTexture());
                }
            }
            EXPECT_TRUE(n->isAnimationDone());
            EXPECT_EQ(handler.done, 1);
            EXPECT_EQ(static_cast<int>(shown.size()), clip->getFrameCount());
            // Gun firing clips raise their muzzle flash as a key frame.
            size_t keyed = 0;
            // Each frame with a flag above zero must be reported exactly once in a single play, so
            // the number of events equals the number of such frames.
            for (MigFrame* frame : clip->getAllFrames()) keyed += frame->getFlag() > 0 ? 1 : 0;
            EXPECT_EQ(handler.keyFrames.size(), keyed);
            // The handler is local to this pass of the loop, so the node must drop its address
            // before the handler is destroyed.
            n->setKeyFrameEventHandle(nullptr);
            ++clipsPlayed;
        }
    }
    // 32 body clips and 192 gun clips.
    EXPECT_EQ(clipsPlayed, 224);
}

TEST_F(HeroAnimationPlay, TheXmlFormOfTheBodyBuildsTheSameNode)
{
    MigSpriteNode* dat = MigSpriteNode::create("hero0.dat", "hero0.plist", "anim/", true, nullptr, 0.1f);
    MigSpriteNode* xml = MigSpriteNode::create("hero0.xml", "hero0.plist", "anim/", true, nullptr, 0.1f);
    // Equal counts keep the index below in range for both nodes.
    ASSERT_EQ(dat->getSpriteCount(), xml->getSpriteCount());
    EXPECT_EQ(dat->getName(), xml->getName());
    for (int i = 0; i < dat->getSpriteCount(); ++i) {
        MigSprite* a = dat->getSpriteChildByIndex(i);
        MigSprite* b = xml->getSpriteChildByIndex(i);
        ASSERT_EQ(a->getName(), b->getName());
        // Compared without a tolerance: both forms must give the same start values, not just close
        // ones.
        ASSERT_EQ(a->getFrameStarts(), b->getFrameStarts());
        for (int f = 0; f < a->getFrameCount(); ++f) {
            MigFrame* fa = a->getAllFrames()[f];
            MigFrame* fb = b->getAllFrames()[f];
            EXPECT_EQ(fa->getFlag(), fb->getFlag());
            EXPECT_EQ(fa->getRectRed(), fb->getRectRed());
            EXPECT_EQ(fa->getRectGreen(), fb->getRectGreen());
            // Stops the test on a different module count, as the loop below uses one index for
            // both lists.
            ASSERT_EQ(fa->getModules().size(), fb->getModules().size());
            for (size_t m = 0; m < fa->getModules().size(); ++m) {
                EXPECT_EQ(fa->getModules()[m].position, fb->getModules()[m].position);
                EXPECT_EQ(fa->getModules()[m].rotation, fb->getModules()[m].rotation);
            }
        }
    }
}
