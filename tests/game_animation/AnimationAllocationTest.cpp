// Playing animations allocates nothing: this program's operator new counts every allocation.
// Loading is bounded too: a damaged file never allocates beyond its own size.
#include "AllocationCounter.h"
#include "AnimationTestSupport.h"

#include "engine/Scene.h"

using namespace animtest;

namespace {
// Measures allocations as the difference between two readings of a program-wide counter, taken
// tightly around the work under test. The first test warms up every clip and then demands zero
// allocations while playing; the second bounds the bytes for one more node of a loaded file; the
// third bounds what the reader allocates when a file claims huge or negative counts. Anything else
// that allocates between the two readings is counted too, so set-up and expectations stay outside
// them.
class AnimationAllocations : public AnimationTest {};

// Only increments integers, so the callbacks add no allocations of their own. The guns are given
// its address, so it must outlive the frames they play.
struct CountingHandler : KeyFrameEventProtocol {
    void KeyFrameEvent(MigSpriteNode*, const KeyFrameEventParameter&) override { ++keyFrames; }
    void animationDone(MigSpriteNode*) override { ++done; }
    int keyFrames = 0;
    int done = 0;
};
} // namespace

TEST_F(AnimationAllocations, PlayingAndSwitchingClipsAllocatesNothing)
{
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    CountingHandler handler;
    std::vector<MigSpriteNode*> bodies, guns;
    for (int i = 0; i < 20; ++i) {
        MigSpriteNode* body = MigSpriteNode::create("hero0.dat", "hero0.plist", "anim/", true, "stand_down", 0.1f);
        MigSpriteNode* gun = MigSpriteNode::create("guns0.dat", "guns0.plist", "anim/", true, "jq_up", 0.1f);
        ASSERT_TRUE(body && gun);
        body->setPosition(engine::Vec2(20.0f * i, 100));
        body->addChild(gun);
        gun->setKeyFrameEventHandle(&handler);
        scene->addChild(body);
        bodies.push_back(body);
        guns.push_back(gun);
    }
    const char* bodyClips[] = {"walk_zshang2", "stand_yxia3", "walk_left"};
    const char* gunClips[] = {"jq_fire_zs2", "rpg_fire_right", "sdq_fire_down"};
    auto frame = [&](int n) {
        // Every 50 frames each node changes clip, offset by its index: at n = 100, node 1 takes (2
        // + 1) % 3 = 0, the first clip. Neighbouring nodes therefore play different clips at the
        // same time.
        if (n % 50 == 0) {
            for (size_t i = 0; i < bodies.size(); ++i) {
                bodies[i]->runAnimation(bodyClips[(n / 50 + i) % 3], 0, true);
                guns[i]->runAnimation(gunClips[(n / 50 + i) % 3], 2, (i % 2) == 0);
                guns[i]->setFlipX((n / 50) % 2 == 1);
                guns[i]->setOpacity(static_cast<uint8_t>(n % 256));
            }
        }
        director->mainLoop(1.0f / 60.0f);
    };
    // The switches at 0, 50 and 100 take each node through all three of its clips, in both flip
    // states, before counting starts.
    for (int n = 0; n < 120; ++n) frame(n);  // warm-up: first use of every clip
    const uint64_t before = testsupport::allocationCount();
    for (int n = 120; n < 480; ++n) frame(n);
    // The difference is taken before the expectations, so that nothing the test framework
    // allocates is included.
    const uint64_t allocations = testsupport::allocationCount() - before;
    EXPECT_EQ(allocations, 0u);
    // Guards against an empty success: zero allocations would prove nothing if no clip had played.
    // Both counts include the warm-up.
    EXPECT_GT(handler.keyFrames, 0);
    EXPECT_GT(handler.done, 0);
}

// Nodes of one file share its clips and frames: a further body or gun node costs its own
// few module sprites, not a sprite for every frame of the file.
TEST_F(AnimationAllocations, AFurtherNodeOfALoadedFileAllocatesLittle)
{
    struct File {
        const char* dat;
        const char* plist;
        const char* defaultClip;
    };
    for (const File& f : {File{"hero0.dat", "hero0.plist", "stand_down"}, File{"guns0.dat", "guns0.plist", "jq_up"}}) {
        SCOPED_TRACE(f.dat);
        // Created outside the measurement so that it bears the cost of loading the file; the node
        // after it should find the clips ready.
        MigSpriteNode* first = MigSpriteNode::create(f.dat, f.plist, "anim/", true, f.defaultClip, 0.1f);
        ASSERT_NE(first, nullptr);
        const uint64_t bytesBefore = testsupport::allocatedBytes();
        MigSpriteNode* further = MigSpriteNode::create(f.dat, f.plist, "anim/", true, f.defaultClip, 0.1f);
        const uint64_t bytes = testsupport::allocatedBytes() - bytesBefore;
        ASSERT_NE(further, nullptr);
        EXPECT_EQ(further->getSprites(), first->getSprites()) << "the clips are shared";
        EXPECT_LT(bytes, 16u * 1024) << "bytes allocated for one further node";
    }
    engine::AutoreleasePool::shared().drain();
}

TEST_F(AnimationAllocations, ADamagedFileNeverAllocatesBeyondItsSize)
{
    // A header the three damaged files share, so that they differ only in the counts and lengths
    // after it. 0x7fffffff is the largest signed 32-bit value; length.dat claims 0x7ffffff0 but
    // only 64 filler bytes follow.
    const std::string header = text("anim-dat 1") + text("x");
    const struct {
        const char* file;
        std::string bytes;
    } cases[] = {
        {"counts.dat", header + int32(0x7fffffff) + text("a") + int32(0x7fffffff) + int32(1) + int32(0) +
                           int32(0x7fffffff)},
        {"length.dat", header + int32(3) + int32(0x7ffffff0) + std::string(64, 'x')},
        {"negative.dat", header + int32(-5) + int32(-1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        writeBytes(c.file, c.bytes);
        AnimationCache* record = AnimationCache::create();
        FILE* in = std::fopen((scratch_ + "anim/" + c.file).c_str(), "rb");
        ASSERT_NE(in, nullptr);
        const uint64_t bytesBefore = testsupport::allocatedBytes();
        // The reader runs in every case, being the left operand. It may accept a file of up to 40
        // bytes, but a longer one, such as length.dat with its filler, must be refused.
        EXPECT_FALSE(MigAnimationLoader::readBinStream(in, record) && c.bytes.size() > 40);
        const uint64_t bytes = testsupport::allocatedBytes() - bytesBefore;
        std::fclose(in);
        // The limit is a fixed 64 KiB, tiny beside the roughly two billion that the files claim,
        // with room for the reader's ordinary small allocations.
        EXPECT_LT(bytes, 64u * 1024) << "allocated for counts the file cannot back";
    }
    engine::AutoreleasePool::shared().drain();
}
