// One picture of a small scene drawn off screen (colour layers, plain, trimmed, rotated,
// tinted and additive sprites, a radial progress timer, exact fit onto a narrower frame),
// compared with the stored picture; and steady frames that allocate nothing.
#include "AllocationCounter.h"
#include "RenderTestSupport.h"

#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"

#include <cstdlib>

using namespace engine;

namespace {

// Draws one small scene off screen and checks it in two ways. The picture test draws a single
// frame, saves it as PNG, loads it again beside the stored reference and counts the pixels that
// differ in both directions. The allocation test adds a batch of 300 sprites to the same scene,
// changes them in each frame and demands that frames after a warm-up allocate nothing. The tests
// share the program's one renderer, so the fixture sets a wider design size before each test and
// puts the usual one back afterwards.
class DrawnScenePicture : public render_test::RenderTest {
protected:
    void SetUp() override
    {
        // The base class has to run first: it adds the fixture folder to the search path, where
        // atlas.plist is then looked up.
        RenderTest::SetUp();
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist");
        // 240 design units are squeezed into 160 pixels, so x shrinks by 2/3 while y stays: the
        // timer at x = 210 is drawn around pixel 140.
        renderer().setDesignSize(Size(240, 96), Size(160, 96));
    }
    void TearDown() override
    {
        renderer().setDesignSize(Size(160, 96), Size(160, 96));
        RenderTest::TearDown();
    }
    static SdlRenderer& renderer() { return render_test::offscreen(); }

    static Sprite* frameSprite(const char* name, float x, float y, float scale)
    {
        Sprite* s = Sprite::createWithSpriteFrameName(name);
        s->setPosition(x, y);
        s->setScale(scale);
        return s;
    }

    static Node* buildScene(ProgressTimer** timerOut = nullptr)
    {
        Node* root = Node::create();
        // This opaque layer covers the whole design area, so it needs the lowest order, -10, to
        // stay behind the panel at -5 and the sprites.
        root->addChild(LayerColor::create(Color4B(40, 44, 60, 255), 240, 96), -10);
        LayerColor* panel = LayerColor::create(Color4B(240, 140, 40, 255), 100, 40);
        panel->setOpacity(180);
        panel->setPosition(10, 8);
        root->addChild(panel, -5);

        Sprite* plain = frameSprite("plain.png", 40, 60, 2);
        plain->setRotation(30);
        root->addChild(plain);
        Sprite* trimmed = frameSprite("trimmed.png", 90, 60, 2);
        trimmed->setColor(Color3B(255, 128, 0));
        root->addChild(trimmed);
        Sprite* rotated = frameSprite("rotated.png", 140, 60, 3);
        rotated->setFlipX(true);
        root->addChild(rotated);
        Sprite* flash = frameSprite("white.png", 180, 70, 2);
        flash->setColor(Color3B(200, 0, 0));
        flash->setBlendFunc(BlendFunc::additive());
        root->addChild(flash);

        Sprite* ring = Sprite::createWithSpriteFrameName("white.png");
        ring->setColor(Color3B(40, 220, 230));
        ProgressTimer* timer = ProgressTimer::create(ring);
        timer->setPercentage(30);
        timer->setScale(4);
        timer->setPosition(210, 40);
        root->addChild(timer, 5);
        // The caller gets the same timer that was added to the tree, without a retain of its own,
        // so it is for use while the tree lives.
        if (timerOut) *timerOut = timer;
        return root;
    }
};

// Pixels of `b` that no pixel of `a` within one pixel matches (every channel within 24):
// edge rounding of different GL drivers moves edges by a pixel, a wrong picture does not.
int unmatchedPixels(const Image& a, const Image& b)
{
    auto close = [&](int ax, int ay, int bx, int by) {
        const uint8_t* p = &a.pixels[(std::size_t(ay) * a.width + ax) * 4];
        const uint8_t* q = &b.pixels[(std::size_t(by) * b.width + bx) * 4];
        for (int c = 0; c < 4; ++c)
            if (std::abs(int(p[c]) - int(q[c])) > 24) return false;
        return true;
    };
    int unmatched = 0;
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
            bool matched = false;
            // Looks through the 3 x 3 neighbourhood in `a` and stops at the first match. At the
            // border the range test comes before close(), which indexes the pixels unchecked.
            for (int dy = -1; dy <= 1 && !matched; ++dy)
                for (int dx = -1; dx <= 1 && !matched; ++dx) {
                    const int ax = x + dx, ay = y + dy;
                    matched = ax >= 0 && ay >= 0 && ax < a.width && ay < a.height && close(ax, ay, x, y);
                }
            if (!matched) ++unmatched;
        }
    }
    return unmatched;
}

} // namespace

TEST_F(DrawnScenePicture, SmallSceneLooksLikeTheStoredPicture)
{
    if (renderer().isSoftware()) GTEST_SKIP() << "the stored picture was drawn by the GL renderer";
    Node* root = buildScene();
    renderer().beginFrame(Color4B(0, 0, 0, 255));
    root->visit(renderer(), AffineTransform::identity());
    renderer().endFrame();

    const std::string reference = render_test::fixtureDir() + "scene_reference.png";
    const std::string actual = ::testing::TempDir() + "/scene_actual.png";
    ASSERT_TRUE(renderer().saveFrameAsPng(actual.c_str()));
    // ENGINE_UPDATE_PICTURES=1 stores a new reference (look at it before committing).
    if (std::getenv("ENGINE_UPDATE_PICTURES")) {
        // The reference is replaced before the comparison, so such a run compares the new frame
        // with itself. ImageDecodeTest reads the same file and relies on its chunk offsets.
        ASSERT_TRUE(renderer().saveFrameAsPng(reference.c_str()));
    }

    Image expected, got;
    ASSERT_TRUE(expected.initWithImageFile(reference));
    ASSERT_TRUE(got.initWithImageFile(actual));
    ASSERT_EQ(expected.width, got.width);
    ASSERT_EQ(expected.height, got.height);
    // One pixel in 200 may differ: 160 * 96 / 200 gives 76, rounded down.
    const int allowed = expected.width * expected.height / 200;
    // One direction is not enough. A line one pixel wide that is missing from `got` leaves each of
    // its pixels a matching neighbour in `expected`, so this call counts none; the swapped call
    // finds the line.
    EXPECT_LE(unmatchedPixels(expected, got), allowed) << "picture written to " << actual;
    EXPECT_LE(unmatchedPixels(got, expected), allowed) << "picture written to " << actual;
}

TEST_F(DrawnScenePicture, SteadyFramesAllocateNothing)
{
    ProgressTimer* timer = nullptr;
    Node* root = buildScene(&timer);
    SpriteBatchNode* batch = SpriteBatchNode::create("atlas.png");
    root->addChild(batch);
    std::vector<Sprite*> sprites;
    for (int i = 0; i < 300; ++i) {
        Sprite* s = Sprite::createWithSpriteFrameName(i % 2 ? "plain.png" : "rotated.png");
        batch->addChild(s, i % 5);
        sprites.push_back(s);
    }
    // Looked up ahead of the loop, so that the measured frames contain no search by name.
    SpriteFrame* frames[2] = {SpriteFrameCache::getInstance()->spriteFrameByName("trimmed.png"),
                              SpriteFrameCache::getInstance()->spriteFrameByName("rotated.png")};
    auto frame = [&](int n) {
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            Sprite* s = sprites[i];
            s->setPosition(float((i * 7 + n) % 240), float((i * 3 + n) % 96));
            s->setRotation(float(n * 3 + i));
            // The cast wraps above 255: sprite 299 in frame 12 gets 311 - 256 = 55. The opacity
            // below stays in range, at most 212.
            s->setColor(Color3B(uint8_t(i + n), 100, 200));
            s->setOpacity(uint8_t(200 + n));
            s->setDisplayFrame(frames[(i + n) % 2]);
        }
        timer->setPercentage(float(n * 9 % 100));
        renderer().beginFrame(Color4B(0, 0, 0, 255));
        root->visit(renderer(), AffineTransform::identity());
        renderer().endFrame();
    };
    for (int n = 0; n < 3; ++n) frame(n);  // warm up: buffers reach their size
    const uint64_t before = testsupport::allocationCount();
    for (int n = 3; n < 13; ++n) frame(n);
    EXPECT_EQ(0u, testsupport::allocationCount() - before);
    // Guards the zero above: frames that drew nothing would allocate nothing either.
    EXPECT_GE(renderer().drawCallsLastFrame(), 1);
}
