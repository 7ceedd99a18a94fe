// The ground cache through the real SDL renderer: what it shows from its chunk pictures is
// what its children draw straight into the frame, across a seam between two chunks and at
// scroll positions between pixels; it draws its pictures once, again after a device reset,
// and lets the children draw as usual where it cannot cache.
#include "engine/GroundCache.h"

#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "engine/TMXTiledMap.h"
#include "engine/Texture2D.h"

#include "RecordingRenderer.h"
#include "TmxTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 160, kHeight = 96;  // one pixel a point: a chunk is kChunkPixels points

// A picture of noise, so any change of sampling shows; `alpha` 255 for an opaque one.
Texture2D* noise(int width, int height, uint8_t alpha, uint32_t seed)
{
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        pixels[i] = (i % 4 == 3) ? alpha : static_cast<uint8_t>(seed >> 24);
    }
    return Texture2D::createWithRGBA(pixels.data(), width, height, false);
}

// A ground of two chunks' width: tiles near the seam, an opaque and a half-clear picture
// lying across it.
void fill(Node* ground, Texture2D* opaque, Texture2D* clear)
{
    TMXTiledMap* tiles = TMXTiledMap::create("small_csv.tmx");
    ASSERT_NE(tiles, nullptr);
    tiles->setPosition(Vec2(GroundCache::kChunkPixels - 100, 0));
    ground->addChild(tiles, -1);
    Sprite* under = Sprite::createWithTexture(opaque);
    under->setAnchorPoint(Vec2(0, 0));
    under->setPosition(Vec2(GroundCache::kChunkPixels - 30, 10));
    ground->addChild(under, 0);
    Sprite* over = Sprite::createWithTexture(clear);
    over->setAnchorPoint(Vec2(0, 0));
    over->setPosition(Vec2(GroundCache::kChunkPixels - 50, 30));
    ground->addChild(over, 1);
}

std::vector<uint8_t> drawFrame(SdlRenderer& renderer, Node& root, const Vec2& scroll)
{
    root.setPosition(scroll);
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    root.visit(renderer, AffineTransform::identity());
    renderer.endFrame();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer.readFramePixels(rgba, w, h));
    return rgba;
}

int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    if (a.size() != b.size()) return 256;
    int largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

class GroundCacheTest : public TmxTest {
protected:
    void SetUp() override
    {
        TmxTest::SetUp();
        renderer = SdlRenderer::createOffscreen(kWidth, kHeight);
        ASSERT_TRUE(renderer);
        renderer->setDesignSize(Size(kWidth, kHeight), Size(kWidth, kHeight));
        opaque = noise(60, 50, 255, 7);
        clear = noise(70, 40, 128, 11);
        cache = GroundCache::create(Size(2 * GroundCache::kChunkPixels, kHeight));
        fill(cache, opaque, clear);
        plain = Node::create();
        fill(plain, opaque, clear);
        cache->retain();
        plain->retain();
    }
    void TearDown() override
    {
        safeRelease(cache);
        safeRelease(plain);
        renderer.reset();
        TmxTest::TearDown();
    }
    std::unique_ptr<SdlRenderer> renderer;
    Texture2D* opaque = nullptr;
    Texture2D* clear = nullptr;
    GroundCache* cache = nullptr;
    Node* plain = nullptr;
};

TEST_F(GroundCacheTest, ShowsWhatItsChildrenDrawAcrossTheSeamAndBetweenPixels)
{
    const float seamOnScreen = 80 - GroundCache::kChunkPixels;
    struct Case {
        Vec2 scroll;
        int chunksShown;
    };
    const Case cases[] = {
        {Vec2(seamOnScreen, 0), 2},
        {Vec2(seamOnScreen - 0.37f, -0.61f), 2},
        {Vec2(seamOnScreen + 40.5f, 0.25f), 2},
        {Vec2(-10.75f, 0), 1},  // the first chunk alone
    };
    for (const Case& c : cases) {
        // Between pixels the ground shows on the nearest whole pixel, as crisp as there.
        const Vec2 whole(std::round(c.scroll.x), std::round(c.scroll.y));
        const std::vector<uint8_t> straight = drawFrame(*renderer, *plain, whole);
        const std::vector<uint8_t> cached = drawFrame(*renderer, *cache, c.scroll);
        EXPECT_LE(largestDifference(straight, cached), 1) << "scroll " << c.scroll.x << ", " << c.scroll.y;
        EXPECT_EQ(cache->chunksShownLastFrame(), c.chunksShown) << c.scroll.x;
    }
    // Each chunk was drawn once, the first time it came into view.
    drawFrame(*renderer, *cache, cases[0].scroll);
    EXPECT_EQ(cache->chunksDrawnLastFrame(), 0);
    EXPECT_EQ(renderer->drawCallsLastFrame(), 2);
}

TEST_F(GroundCacheTest, DrawsItsPicturesAgainAfterADeviceResetOrAChange)
{
    const Vec2 scroll(80 - GroundCache::kChunkPixels, 0);
    const std::vector<uint8_t> before = drawFrame(*renderer, *cache, scroll);
    EXPECT_EQ(cache->chunksDrawnLastFrame(), 2);

    Texture2D::notifyDeviceTexturesLost();
    EXPECT_LE(largestDifference(before, drawFrame(*renderer, *cache, scroll)), 1);
    EXPECT_EQ(cache->chunksDrawnLastFrame(), 2);

    SDL_Event lost{};
    lost.type = SDL_RENDER_TARGETS_RESET;
    EXPECT_TRUE(renderer->handleEvent(lost));
    EXPECT_LE(largestDifference(before, drawFrame(*renderer, *cache, scroll)), 1);
    EXPECT_EQ(cache->chunksDrawnLastFrame(), 2);

    cache->getChildren().back()->setVisible(false);
    plain->getChildren().back()->setVisible(false);
    cache->invalidate();
    const std::vector<uint8_t> changed = drawFrame(*renderer, *cache, scroll);
    EXPECT_EQ(largestDifference(changed, drawFrame(*renderer, *plain, scroll)), 0);
    EXPECT_GT(largestDifference(changed, before), 0);
}

TEST_F(GroundCacheTest, ChildrenDrawAsUsualWhereItCannotCache)
{
    // A renderer without pictures to draw into gets the children's own quads.
    RecordingRenderer recording;
    recording.beginFrame(Color4B());
    cache->visit(recording, AffineTransform::identity().translated(-900, 0));
    EXPECT_EQ(cache->chunksShownLastFrame(), 0);
    EXPECT_TRUE(std::any_of(recording.calls.begin(), recording.calls.end(),
                            [&](const DrawCall& call) { return call.texture == opaque; }));
    EXPECT_GT(recording.quads.size(), 2u);  // the tiles too

    // An area too large to keep in pictures is drawn straight every frame.
    GroundCache* huge = GroundCache::create(Size(80000, 80000));
    fill(huge, opaque, clear);
    const Vec2 scroll(80 - GroundCache::kChunkPixels, 0);
    EXPECT_EQ(largestDifference(drawFrame(*renderer, *huge, scroll), drawFrame(*renderer, *plain, scroll)), 0);
    EXPECT_EQ(huge->chunksShownLastFrame(), 0);
}

} // namespace
