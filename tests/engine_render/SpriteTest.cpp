// Sprites: geometry of plain, trimmed and rotated frames, flips, texture rectangles,
// colour and opacity (with and without cascading), blend functions and empty sprites.
#include "RenderTestSupport.h"

#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

using namespace engine;

namespace {

// Builds sprites from the test atlas and checks the quads they produce, first in their own space
// and then in the world. The fixture loads the atlas before each test, so frames can be fetched by
// name. Geometry is read from getLocalQuad or through worldQuad, which applies the node's
// transform. Whether a sprite draws at all is checked by visiting it with a recording renderer and
// counting the calls.
class SpriteTest : public render_test::RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist");
    }
    static Quad worldQuad(Sprite* s)
    {
        Quad q;
        // makeWorldQuad returns false when there is nothing to draw, so this helper suits sprites
        // with a visible area.
        EXPECT_TRUE(s->makeWorldQuad(s->nodeToWorldTransform(), q));
        return q;
    }
};

void expectNear(const Vec2& expected, const Vec2& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-4f);
    EXPECT_NEAR(expected.y, actual.y, 1e-4f);
}

} // namespace

TEST_F(SpriteTest, TrimmedFrameSitsWhereItWasCutFromTheUntrimmedPicture)
{
    Sprite* s = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(Size(16, 16), s->getContentSize());
    EXPECT_EQ(Vec2(0.5f, 0.5f), s->getAnchorPoint());
    // Kept part 8 x 12 at (6, 3) from the top-left of a 16 x 16 picture: x 6..14, y 1..13 (y up).
    const Quad& q = s->getLocalQuad();
    // The kept part is centred and then shifted by its offset (2, -1): x = (16 - 8) / 2 + 2 = 6
    // and y = (16 - 12) / 2 - 1 = 1.
    expectNear(Vec2(6, 1), q.bl.position);
    expectNear(Vec2(14, 13), q.tr.position);
    s->setFlipX(true);  // mirrored: the kept part moves to x 2..10
    // A flip negates the offset, x = 4 - 2 = 2 and later y = 2 + 1 = 3. The bl corner remains the
    // lower left one in position; the picture itself is mirrored through the texture coordinates.
    expectNear(Vec2(2, 1), s->getLocalQuad().bl.position);
    s->setFlipY(true);
    expectNear(Vec2(2, 3), s->getLocalQuad().bl.position);
}

TEST_F(SpriteTest, TextureCoordinatesFollowRotationAndFlips)
{
    // The atlas size in pixels; dividing by it gives coordinates from 0 to 1, with v growing
    // downward. For the turned frame, moving right in the picture means moving down in the atlas,
    // from v 0 to 12 / H, so flipX swaps v there and u in plain.png.
    const float W = 64, H = 32;
    struct Case {
        const char* frame;
        bool flipX, flipY;
        Vec2 bl, br, tl, tr;
    };
    // plain.png: (0,0)-(16,16). rotated.png: upright 12 x 8, stored clockwise in (32,0,8,12):
    // the picture's bottom-left corner is the region's top-left.
    const Case cases[] = {
        {"plain.png", false, false, {0, 16 / H}, {16 / W, 16 / H}, {0, 0}, {16 / W, 0}},
        {"plain.png", true, false, {16 / W, 16 / H}, {0, 16 / H}, {16 / W, 0}, {0, 0}},
        {"plain.png", false, true, {0, 0}, {16 / W, 0}, {0, 16 / H}, {16 / W, 16 / H}},
        {"rotated.png", false, false, {32 / W, 0}, {32 / W, 12 / H}, {40 / W, 0}, {40 / W, 12 / H}},
        {"rotated.png", true, false, {32 / W, 12 / H}, {32 / W, 0}, {40 / W, 12 / H}, {40 / W, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frame) + (c.flipX ? " flipX" : "") + (c.flipY ? " flipY" : ""));
        Sprite* s = Sprite::createWithSpriteFrameName(c.frame);
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        const Quad& q = s->getLocalQuad();
        expectNear(c.bl, q.bl.texCoord);
        expectNear(c.br, q.br.texCoord);
        expectNear(c.tl, q.tl.texCoord);
        expectNear(c.tr, q.tr.texCoord);
    }
    Sprite* rotated = Sprite::createWithSpriteFrameName("rotated.png");
    EXPECT_EQ(Size(12, 8), rotated->getContentSize());
    expectNear(Vec2(12, 8), rotated->getLocalQuad().tr.position);
}

TEST_F(SpriteTest, WorldQuadAppliesPositionAnchorScaleAndRotation)
{
    Sprite* s = Sprite::createWithSpriteFrameName("plain.png");
    s->setPosition(100, 50);
    s->setScaleX(-2.0f);  // mirrored and doubled about the centre
    Quad q = worldQuad(s);
    // Corners keep their names through a mirror: bl starts 8 left of and 8 below the centre, and
    // -8 * -2 = 16 puts it at x 116, right of tr at 84.
    expectNear(Vec2(116, 42), q.bl.position);
    expectNear(Vec2(84, 58), q.tr.position);
    s->setScaleX(1.0f);
    s->setRotation(90.0f);  // clockwise: the bottom-left corner goes to the top-left
    q = worldQuad(s);
    expectNear(Vec2(92, 58), q.bl.position);
}

TEST_F(SpriteTest, TextureRectSetsSizeAndAZeroWidthDrawsNothing)
{
    Texture2D* texture = TextureCache::getInstance()->addImage("atlas.png");
    Sprite* bar = Sprite::createWithTexture(texture, Rect(0, 0, 16, 8));
    bar->setTextureRect(Rect(0, 0, 5, 8));
    EXPECT_EQ(Size(5, 8), bar->getContentSize());
    expectNear(Vec2(5 / 64.0f, 8 / 32.0f), bar->getLocalQuad().br.texCoord);
    // The size follows the rectangle, so a bar can shrink to nothing. At zero width the sprite
    // must refuse its quad and send no call, even though the height is still 7.
    bar->setTextureRect(Rect(0, 0, 0, 7));
    Quad q;
    EXPECT_FALSE(bar->makeWorldQuad(AffineTransform::identity(), q));
    render_test::RecordingRenderer recorder;
    bar->visit(recorder, AffineTransform::identity());
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(SpriteTest, ColourAndOpacityTintTheQuadAndCascadeOnlyWhenAsked)
{
    LayerColor* parent = LayerColor::create(Color4B(255, 255, 255, 255), 10, 10);
    Sprite* s = Sprite::createWithSpriteFrameName("white.png");
    parent->addChild(s);
    s->setColor(Color3B(41, 133, 209));
    s->setOpacity(128);
    EXPECT_EQ(Color4B(41, 133, 209, 128), worldQuad(s).tl.color);

    parent->setOpacity(100);  // cascading is off: the child keeps its look
    EXPECT_EQ(128, s->getDisplayedOpacity());
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // Displayed values multiply own and parent values in integers: 128 * 102 / 255 = 51, and green
    // 133 * 0 / 255 = 0. The sprite's own opacity stays 128, so the parent's effect can be changed
    // again without loss.
    parent->setOpacity(102);
    parent->setColor(Color3B(255, 0, 255));
    EXPECT_EQ(128 * 102 / 255, s->getDisplayedOpacity());
    EXPECT_EQ(Color3B(41, 0, 209), s->getDisplayedColor());
    EXPECT_EQ(128, s->getOpacity());
}

// Faded out under alpha blending a sprite changes no pixel and sends nothing; an additive
// one can still light the screen with its colour and is drawn.
TEST_F(SpriteTest, FullyFadedSpritesUnderAlphaBlendingAreNotDrawn)
{
    const uint8_t pixels[4] = {255, 255, 255, 255};
    Texture2D* straight = Texture2D::createWithRGBA(pixels, 1, 1, false);
    Texture2D* premultiplied = Texture2D::createWithRGBA(pixels, 1, 1, true);
    // The cut-off is exactly 0, as opacity 1 is still drawn for both kinds of texture. The
    // additive case adds its colour without weighing it by alpha, so opacity 0 does not make it
    // invisible.
    const struct {
        Texture2D* texture;
        bool additive;
        uint8_t opacity;
        bool drawn;
    } cases[] = {{straight, false, 0, false},    {straight, false, 1, true}, {premultiplied, false, 0, false},
                 {premultiplied, false, 1, true}, {straight, true, 0, true}};
    for (const auto& c : cases) {
        Sprite* s = Sprite::createWithTexture(c.texture);
        if (c.additive) s->setBlendFunc(BlendFunc::additive());
        s->setOpacity(c.opacity);
        render_test::RecordingRenderer recorder;
        s->visit(recorder, AffineTransform::identity());
        EXPECT_EQ(recorder.calls.size(), c.drawn ? 1u : 0u)
            << "premultiplied " << c.texture->hasPremultipliedAlpha() << ", additive " << c.additive << ", opacity "
            << int(c.opacity);
    }
}

TEST_F(SpriteTest, PremultipliedTexturesPremultiplyTheTintAndBlendWithOne)
{
    const uint8_t pixels[4] = {255, 255, 255, 255};
    Texture2D* straight = Texture2D::createWithRGBA(pixels, 1, 1, false);
    Texture2D* premultiplied = Texture2D::createWithRGBA(pixels, 1, 1, true);
    Sprite* s = Sprite::createWithTexture(straight);
    EXPECT_EQ(BlendFunc::alphaNonPremultiplied(), s->getBlendFunc());
    s->setTexture(premultiplied);
    EXPECT_EQ(BlendFunc::alphaPremultiplied(), s->getBlendFunc());
    // The tint is scaled as well as the alpha: white 255 * 51 / 255 = 51 in each part.
    s->setOpacity(51);
    EXPECT_EQ(Color4B(51, 51, 51, 51), worldQuad(s).bl.color);

    // A blend function the game chose survives a change of texture.
    s->setBlendFunc(BlendFunc::additive());
    // Without the explicit choice, going back to the straight texture would restore the
    // non-premultiplied function, just as the earlier switch changed it.
    s->setTexture(straight);
    EXPECT_EQ(BlendFunc::additive(), s->getBlendFunc());
}

TEST_F(SpriteTest, MissingFrameGivesAQuietEmptySpriteAndMissingFileGivesNull)
{
    {
        LogCapture log;
        Sprite* empty = Sprite::createWithSpriteFrameName("not_in_any_atlas.png");
        ASSERT_NE(nullptr, empty);
        EXPECT_EQ(nullptr, empty->getTexture());
        EXPECT_EQ(Size(0, 0), empty->getContentSize());
        render_test::RecordingRenderer recorder;
        empty->visit(recorder, AffineTransform::identity());
        EXPECT_TRUE(recorder.calls.empty());
        EXPECT_TRUE(log.lines().empty());
    }
    // The first capture has ended with its block, so this one sees the file error alone. Unlike an
    // unknown frame, an unknown file gives no sprite, and callers have to expect null.
    LogCapture log;
    EXPECT_EQ(nullptr, Sprite::create("pic/missing.png"));
    EXPECT_EQ(1, log.count("pic/missing.png"));
}

TEST_F(SpriteTest, DisplayFrameSwitchesPictureAndKnowsWhatItShows)
{
    Sprite* s = Sprite::createWithSpriteFrameName("plain.png");
    SpriteFrame* rotated = SpriteFrameCache::getInstance()->spriteFrameByName("rotated.png");
    SpriteFrame* plain = SpriteFrameCache::getInstance()->spriteFrameByName("plain.png");
    EXPECT_TRUE(s->isFrameDisplayed(plain));
    s->setDisplayFrame(rotated);
    EXPECT_TRUE(s->isFrameDisplayed(rotated));
    EXPECT_FALSE(s->isFrameDisplayed(plain));
    EXPECT_TRUE(s->isTextureRectRotated());
    EXPECT_EQ(Size(12, 8), s->getContentSize());
    // Compared by content, because a sprite copies its frame and need not return the cache's own
    // object.
    EXPECT_TRUE(s->displayFrame()->isSameAs(rotated));
    // Null leaves the present picture in place instead of emptying the sprite.
    s->setDisplayFrame(nullptr);  // ignored
    EXPECT_TRUE(s->isFrameDisplayed(rotated));
}
