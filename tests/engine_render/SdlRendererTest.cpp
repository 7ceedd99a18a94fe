// The SDL renderer off screen: batching counted in draw calls, the exact-fit mapping of
// design points to frame pixels, blend functions, clipping and frame read-back.
#include "RenderTestSupport.h"
#include "TempFolder.h"

#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Texture2D.h"

using namespace engine;

namespace {

// Draws small scenes into an off-screen SDL renderer, then checks how many draw calls the frame
// took and which colours its pixels received. A test hands a node tree to drawFrame, or sends
// quads itself between beginFrame and endFrame. Counts and pixels describe a finished frame, so
// they are read after endFrame. Design points run upward in y, while the pixels read back run
// downward. The fixture sets one design point per pixel around each test, because the renderer is
// shared.
class SdlRendererTest : public render_test::RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        renderer().setDesignSize(Size(160, 96), Size(160, 96));
    }
    void TearDown() override
    {
        // A test may leave another mapping behind, as the 320 x 96 one does, and other tests draw
        // with the same renderer.
        renderer().setDesignSize(Size(160, 96), Size(160, 96));
        RenderTest::TearDown();
    }
    static SdlRenderer& renderer() { return render_test::offscreen(); }

    // Draws `root` as one frame and returns the draw calls it took.
    static int drawFrame(Node* root, Color4B clear = Color4B(0, 0, 0, 255))
    {
        renderer().beginFrame(clear);
        root->visit(renderer(), AffineTransform::identity());
        renderer().endFrame();
        return renderer().drawCallsLastFrame();
    }
    static Color4B readPixel(int x, int y)
    {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer().readFramePixels(rgba, w, h));
        return render_test::pixelAt(rgba, w, x, y);
    }
    // Takes (x0, y0) as the bottom-left corner in design points. Texture coordinates keep their
    // defaults, which suits a null texture; a textured draw sets them itself, as the blend test
    // does.
    static Quad plainQuad(float x0, float y0, float x1, float y1, Color4B c)
    {
        Quad q;
        q.bl.position = Vec2(x0, y0);
        q.br.position = Vec2(x1, y0);
        q.tl.position = Vec2(x0, y1);
        q.tr.position = Vec2(x1, y1);
        q.bl.color = q.br.color = q.tl.color = q.tr.color = c;
        return q;
    }
};

// Alpha is not compared. The tolerance absorbs rounding in blending and 8-bit storage: an expected
// 150 passes for 147 to 153.
void expectColorNear(Color4B expected, Color4B actual, int tolerance = 3)
{
    EXPECT_NEAR(expected.r, actual.r, tolerance);
    EXPECT_NEAR(expected.g, actual.g, tolerance);
    EXPECT_NEAR(expected.b, actual.b, tolerance);
}

} // namespace

// Frame, place, angle, tint and z order differ from sprite to sprite, yet neither texture nor
// blend function changes between them, so nothing ends the batch.
TEST_F(SdlRendererTest, ThousandSpritesOfOneAtlasAreOneDrawCall)
{
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist");
    SpriteBatchNode* batch = SpriteBatchNode::create("atlas.png");
    const char* names[] = {"plain.png", "trimmed.png", "rotated.png", "white.png"};
    for (int i = 0; i < 1000; ++i) {
        Sprite* s = Sprite::createWithSpriteFrameName(names[i % 4]);
        s->setPosition(static_cast<float>(i % 160), static_cast<float>(i % 96));
        s->setRotation(static_cast<float>(i));
        s->setColor(Color3B(static_cast<uint8_t>(i), 200, 100));
        batch->addChild(s, i % 7);
    }
    Node* root = Node::create();
    root->addChild(batch);
    EXPECT_EQ(1, drawFrame(root));
}

TEST_F(SdlRendererTest, SpriteOfAnotherTextureInABatchIsReportedAndStillDrawn)
{
    SpriteBatchNode* batch = SpriteBatchNode::create("atlas.png");
    batch->addChild(Sprite::createWithTexture(batch->getTexture(), Rect(0, 0, 8, 8)));
    // The capture starts after the matching sprite was added and covers the two later additions. A
    // count of 1 means the foreign texture was reported and the empty sprite was not.
    LogCapture log;
    batch->addChild(Sprite::create("second.png"));
    batch->addChild(Sprite::create());  // an empty container sprite is fine
    EXPECT_EQ(1, log.count("Assert failed: SpriteBatchNode::addChild: sprite uses another texture"));
    EXPECT_EQ(3, batch->getChildrenCount());
    EXPECT_EQ(2, drawFrame(batch));
}

// Drawing order decides what covers what, so quads are not regrouped by texture: a, b, a, b costs
// four calls although two textures are in use.
TEST_F(SdlRendererTest, BatchesBreakWhereTextureOrBlendChanges)
{
    Texture2D* a = TextureCache::getInstance()->addImage("atlas.png");
    Texture2D* b = TextureCache::getInstance()->addImage("second.png");
    struct Case {
        const char* name;
        std::vector<int> textures;  // 0 = a, 1 = b, 2 = none (plain quad)
        std::vector<bool> additive;
        int calls;
    };
    // In the blend case the flags false, true, true, false form runs of 1, 2 and 1 sprites, hence
    // three calls. In the last case the two layers share one call between two atlas calls.
    const Case cases[] = {
        {"one texture", {0, 0, 0, 0}, {false, false, false, false}, 1},
        {"alternating textures", {0, 1, 0, 1}, {false, false, false, false}, 4},
        {"two runs", {0, 0, 1, 1}, {false, false, false, false}, 2},
        {"blend change inside a run", {0, 0, 0, 0}, {false, true, true, false}, 3},
        {"plain quads between sprites", {0, 2, 2, 0}, {false, false, false, false}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Node::create();
        for (std::size_t i = 0; i < c.textures.size(); ++i) {
            Node* child = nullptr;
            if (c.textures[i] == 2) {
                child = LayerColor::create(Color4B(10, 20, 30, 255), 4, 4);
            } else {
                Sprite* s = Sprite::createWithTexture(c.textures[i] == 0 ? a : b, Rect(0, 0, 8, 8));
                if (c.additive[i]) s->setBlendFunc(BlendFunc::additive());
                child = s;
            }
            child->setPosition(10.0f * i, 10.0f);
            root->addChild(child);
        }
        EXPECT_EQ(c.calls, drawFrame(root));
    }
}

TEST_F(SdlRendererTest, ExactFitStretchesEachAxisOnItsOwnWithYUp)
{
    // A 320 x 96 design on a 160 x 96 frame: x halves, y stays; design y up, pixels y down.
    renderer().setDesignSize(Size(320, 96), Size(160, 96));
    // x scales by 160 / 320 and y by 96 / 96, with y turned over: design (160, 0) gives 160 * 0.5
    // = 80 and 96 - 0 = 96, the lower edge. The second check needs the exact inverse.
    EXPECT_EQ(Vec2(80, 96), renderer().designToPixels(Vec2(160, 0)));
    EXPECT_EQ(Vec2(160, 0), renderer().pixelsToDesign(Vec2(80, 96)));
    renderer().beginFrame(Color4B(0, 0, 0, 255));
    // The right half of the design, lower third: pixels x 80..160, y 64..96.
    const Quad q = plainQuad(160, 0, 320, 32, Color4B(255, 0, 0, 255));
    renderer().drawQuad(nullptr, BlendFunc::alphaNonPremultiplied(), q);
    renderer().endFrame();
    expectColorNear(Color4B(255, 0, 0, 255), readPixel(120, 80));
    // Two pixels inside the quad's corner at (80, 64). A mapping that is slightly off fails here
    // while the middle of the quad still looks right.
    expectColorNear(Color4B(255, 0, 0, 255), readPixel(82, 66));
    expectColorNear(Color4B(0, 0, 0, 255), readPixel(78, 80));  // left of the quad
    expectColorNear(Color4B(0, 0, 0, 255), readPixel(120, 60)); // above it
}

TEST_F(SdlRendererTest, RotatedAtlasFramesShowUprightAndMirrorWithFlip)
{
    // rotated.png: upright 12 x 8, left half blue, right half yellow, stored turned.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist");
    const Color4B blue(40, 60, 230, 255), yellow(240, 220, 30, 255);
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip ? "flipped" : "upright");
        Sprite* s = Sprite::createWithSpriteFrameName("rotated.png");
        s->setPosition(80, 48);
        s->setScale(8);  // 96 x 64 pixels: x 32..128, y 16..80
        s->setFlipX(flip);
        Node* root = Node::create();
        root->addChild(s);
        drawFrame(root);
        // The sprite is centred on x 80, so x 50 is in its left half and x 110 in its right half.
        // The probe at y 20 is 4 pixels below the top edge, so the left colour has to fill the
        // height.
        expectColorNear(flip ? yellow : blue, readPixel(50, 48), 8);
        expectColorNear(flip ? blue : yellow, readPixel(110, 48), 8);
        expectColorNear(flip ? yellow : blue, readPixel(50, 20), 8);
    }
}

// Expected values are source times its factor plus background times its factor. Source alpha gives
// red 200 * 128/255 + 100 * 127/255 = 150. Additive gives 100 + 100 = 200, with alpha weighing
// nothing. Premultiplied takes the source in full, 100 + 100 * 127/255 = 150, because its colour
// already contains the alpha.
TEST_F(SdlRendererTest, BlendFunctionsMixAsTheirFactorsSay)
{
    struct Case {
        const char* name;
        BlendFunc blend;
        Color4B source;
        Color4B expected;  // over a (100, 100, 100) background
    };
    const Case cases[] = {
        {"source alpha", BlendFunc::alphaNonPremultiplied(), Color4B(200, 0, 0, 128), Color4B(150, 50, 50, 255)},
        {"additive one one", BlendFunc::additive(), Color4B(100, 50, 0, 128), Color4B(200, 150, 100, 255)},
        {"premultiplied", BlendFunc::alphaPremultiplied(), Color4B(100, 0, 0, 128), Color4B(150, 50, 50, 255)},
    };
    const uint8_t white[4] = {255, 255, 255, 255};
    Texture2D* texture = Texture2D::createWithRGBA(white, 1, 1, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The skip leaves the whole test, not just this case. The plain alpha case must stay first
        // in the table so that a software renderer still checks it.
        if (c.blend != BlendFunc::alphaNonPremultiplied() && renderer().isSoftware())
            GTEST_SKIP() << "the software renderer has no custom blending";
        renderer().beginFrame(Color4B(100, 100, 100, 255));
        Quad q = plainQuad(0, 0, 160, 96, c.source);
        q.bl.texCoord = Vec2(0, 1), q.br.texCoord = Vec2(1, 1), q.tl.texCoord = Vec2(0, 0), q.tr.texCoord = Vec2(1, 0);
        renderer().drawQuad(texture, c.blend, q);
        renderer().endFrame();
        expectColorNear(c.expected, readPixel(50, 50));
    }
}

// An inner clip is cut down by the outer one: x 0..80 and x 40..160 leave x 40..80. Clips are in
// design points, so the inner height 0..48 means pixel rows 48..96.
TEST_F(SdlRendererTest, ClipsNestAndEndWithTheirPop)
{
    renderer().beginFrame(Color4B(0, 0, 0, 255));
    renderer().pushClip(Rect(0, 0, 80, 96));   // left half
    renderer().pushClip(Rect(40, 0, 120, 48)); // and the lower half: x 40..80, y 0..48
    renderer().drawQuad(nullptr, BlendFunc(), plainQuad(0, 0, 160, 96, Color4B(0, 255, 0, 255)));
    renderer().popClip();
    renderer().popClip();
    // This corner lies outside both rectangles, so blue appears once both pops took effect.
    // Texture and blend function match the green quad, which leaves the clip change as the reason
    // for the second call.
    renderer().drawQuad(nullptr, BlendFunc(), plainQuad(150, 86, 160, 96, Color4B(0, 0, 255, 255)));
    renderer().endFrame();
    expectColorNear(Color4B(0, 255, 0, 255), readPixel(60, 70));   // inside both (y down)
    expectColorNear(Color4B(0, 0, 0, 255), readPixel(20, 70));     // outside the inner clip
    expectColorNear(Color4B(0, 0, 0, 255), readPixel(60, 20));     // above it
    expectColorNear(Color4B(0, 0, 255, 255), readPixel(155, 5));   // after the pops
    EXPECT_EQ(2, renderer().drawCallsLastFrame());  // a clip change ends a batch
}

TEST_F(SdlRendererTest, SavedFrameReadsBackAsPng)
{
    Node* root = Node::create();
    root->addChild(LayerColor::create(Color4B(10, 200, 30, 255), 160, 96));
    drawFrame(root);
    const testsupport::TempFolder folder("renderer");
    const std::string path = folder.path() + "frame.png";
    ASSERT_TRUE(renderer().saveFrameAsPng(path.c_str()));
    Texture2D* saved = TextureCache::getInstance()->addImage(path);
    ASSERT_NE(nullptr, saved);
    EXPECT_EQ(160, saved->getPixelsWide());
    EXPECT_EQ(96, saved->getPixelsHigh());
    // With four bytes a pixel, index 1 is the green and index 3 the alpha of the first pixel. They
    // are read before any draw, because a file-backed texture gives up its pixels on upload.
    EXPECT_NEAR(200, saved->pixels()[1], 2);
    EXPECT_EQ(255, saved->pixels()[3]);
}

TEST_F(SdlRendererTest, WindowRendererKeepsTheLastFrameForScreenshotsAndFollowsResizes)
{
    // A window of SDL's off-screen video driver stands in for the launcher's window.
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 40, SDL_WINDOW_HIDDEN);
    ASSERT_NE(nullptr, window);
    {
        // The braces end the renderer's life before SDL_DestroyWindow takes away the window it
        // draws to.
        std::unique_ptr<SdlRenderer> windowRenderer = SdlRenderer::createForWindow(window, false);
        ASSERT_NE(nullptr, windowRenderer);
        EXPECT_EQ(Size(64, 40), windowRenderer->frameSize());
        // The second size sets the frame independently of the 64 x 40 window. The red half ends at
        // design x 400, which is pixel 400 * 32 / 800 = 16, between the probes at 4 and 28.
        windowRenderer->setDesignSize(Size(800, 480), Size(32, 20));
        windowRenderer->beginFrame(Color4B(0, 0, 255, 255));
        // The left half of the design in red.
        windowRenderer->drawQuad(nullptr, BlendFunc(), plainQuad(0, 0, 400, 480, Color4B(255, 0, 0, 255)));
        windowRenderer->endFrame();  // shown: the frame must still be readable afterwards
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(windowRenderer->readFramePixels(rgba, w, h));
        EXPECT_EQ(32, w);
        EXPECT_EQ(20, h);
        expectColorNear(Color4B(255, 0, 0, 255), render_test::pixelAt(rgba, w, 4, 10));
        expectColorNear(Color4B(0, 0, 255, 255), render_test::pixelAt(rgba, w, 28, 10));
    }
    SDL_DestroyWindow(window);
}

// The renderer keeps a device copy per texture: it must go when the texture dies, and a new
// texture (perhaps at the same address) must show its own pixels, not the dead one's.
TEST_F(SdlRendererTest, DeviceCopiesDieWithTheirTextures)
{
    // The shared renderer may already hold copies of other textures, so the test compares with a
    // starting count instead of zero.
    const int before = renderer().deviceTextureCount();
    for (const Color4B color : {Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 255)}) {
        SCOPED_TRACE(int(color.r));
        std::vector<uint8_t> pixels;
        for (int i = 0; i < 16; ++i) pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
        Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithRGBA(pixels.data(), 4, 4, false));
        ASSERT_NE(nullptr, sprite);
        sprite->setPosition(80, 48);
        sprite->setScale(10);
        Node* root = Node::create();
        root->addChild(sprite);
        drawFrame(root);
        EXPECT_EQ(before + 1, renderer().deviceTextureCount());
        expectColorNear(color, readPixel(80, 48));
        // The created objects live until the drain, so count and pixel are checked before it.
        // Afterwards the count must drop without another frame being drawn.
        drain();  // the root, its sprite and the texture go
        EXPECT_EQ(before, renderer().deviceTextureCount());
    }
}

TEST_F(SdlRendererTest, DeviceResetMakesTexturesUploadAgain)
{
    Texture2D* texture = TextureCache::getInstance()->addImage("atlas.png");
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(40, 40);
    Node* root = Node::create();
    root->addChild(sprite);
    drawFrame(root);
    ASSERT_TRUE(renderer().hasDeviceTexture(texture));

    SDL_Event reset;
    reset.type = SDL_RENDER_DEVICE_RESET;
    // The copies must be forgotten at the event itself, and the next draw of the same, unchanged
    // node tree has to upload again. The result tells whether the event concerned the renderer, so
    // mouse movement gives false.
    EXPECT_TRUE(renderer().handleEvent(reset));
    EXPECT_FALSE(renderer().hasDeviceTexture(texture));
    drawFrame(root);
    EXPECT_TRUE(renderer().hasDeviceTexture(texture));
    EXPECT_EQ(1, renderer().drawCallsLastFrame());
    SDL_Event other;
    other.type = SDL_MOUSEMOTION;
    EXPECT_FALSE(renderer().handleEvent(other));
}
