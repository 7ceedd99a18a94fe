#include "engine/TMXLayer.h"

#include "engine/TMXMapInfo.h"
#include "engine/TMXTiledMap.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/AutoreleasePool.h"

#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "RecordingRenderer.h"
#include "TmxTestSupport.h"

using namespace engine;

namespace {

constexpr float u(float pixels) { return pixels / 128.0f; }
constexpr float v(float pixels) { return pixels / 64.0f; }

void expectCorner(const QuadVertex& corner, Vec2 position, Vec2 texCoord, const char* what)
{
    EXPECT_FLOAT_EQ(corner.position.x, position.x) << what;
    EXPECT_FLOAT_EQ(corner.position.y, position.y) << what;
    EXPECT_NEAR(corner.texCoord.x, texCoord.x, 1e-6) << what;
    EXPECT_NEAR(corner.texCoord.y, texCoord.y, 1e-6) << what;
}

class TmxDraw : public TmxTest {
protected:
    void frame(Node* root)
    {
        renderer.beginFrame(Color4B());
        root->visit(renderer, AffineTransform::identity());
        renderer.endFrame();
    }
    RecordingRenderer renderer;
};

TEST_F(TmxDraw, VisibleLayersDrawTheirTilesInBatchesPerTileset)
{
    TMXTiledMap* map = TMXTiledMap::create("small_csv.tmx");
    ASSERT_NE(map, nullptr);
    frame(map);
    // Row by row: plain 1 2 3 4 8 | spaced 9 10 11 12 | plain 5; the hidden layer is skipped.
    ASSERT_EQ(renderer.calls.size(), 3u);
    EXPECT_EQ(renderer.calls[0].count, 5);
    EXPECT_EQ(renderer.calls[1].count, 4);
    EXPECT_EQ(renderer.calls[2].count, 1);
    EXPECT_EQ(renderer.calls[0].texture, renderer.calls[2].texture);
    ASSERT_NE(renderer.calls[0].texture, nullptr);
    EXPECT_NE(renderer.calls[1].texture, renderer.calls[0].texture);
    EXPECT_EQ(renderer.calls[0].texture->getPixelsWide(), 128);
    EXPECT_EQ(map->layerNamed("ground")->getTilesDrawnLastFrame(), 10);

    // Tile (1, 0) = gid 2: cell x 32..64, top row y 64..96, picture x 32..64, y 0..32.
    const Quad& second = renderer.quads[1];
    expectCorner(second.bl, Vec2(32, 64), Vec2(u(32), v(32)), "gid 2 bl");
    expectCorner(second.tr, Vec2(64, 96), Vec2(u(64), v(0)), "gid 2 tr");
    EXPECT_EQ(second.bl.color.a, 255);
}

TEST_F(TmxDraw, FlipFlagsMirrorAndTransposeThePicture)
{
    TMXTiledMap* map = TMXTiledMap::create("small_csv.tmx");
    ASSERT_NE(map, nullptr);
    frame(map);
    ASSERT_EQ(renderer.quads.size(), 10u);
    // gid 8 flipped horizontally at (1, 1): picture 96..128 x 32..64, left and right swapped.
    const Quad& mirrored = renderer.quads[4];
    expectCorner(mirrored.bl, Vec2(32, 32), Vec2(u(128), v(64)), "H bl");
    expectCorner(mirrored.br, Vec2(64, 32), Vec2(u(96), v(64)), "H br");
    expectCorner(mirrored.tl, Vec2(32, 64), Vec2(u(128), v(32)), "H tl");

    // gid 9 of the spaced set at (2, 1): 16 x 16 on the cell's lower-left corner.
    const Quad& small = renderer.quads[5];
    expectCorner(small.bl, Vec2(64, 32), Vec2(2 / 37.0f, 18 / 37.0f), "spaced bl");
    expectCorner(small.tr, Vec2(80, 48), Vec2(18 / 37.0f, 2 / 37.0f), "spaced tr");

    // gid 10 flipped vertically at (3, 1): top and bottom swapped.
    const Quad& upsideDown = renderer.quads[6];
    expectCorner(upsideDown.bl, Vec2(96, 32), Vec2(19 / 37.0f, 2 / 37.0f), "V bl");
    expectCorner(upsideDown.tl, Vec2(96, 48), Vec2(19 / 37.0f, 18 / 37.0f), "V tl");

    // gid 11 flipped diagonally at (0, 2): the picture's axes swap (top-right <-> bottom-left).
    const Quad& transposed = renderer.quads[7];
    float l = 2 / 37.0f, r = 18 / 37.0f, t = 19 / 37.0f, b = 35 / 37.0f;
    expectCorner(transposed.tl, Vec2(0, 16), Vec2(l, t), "D tl");
    expectCorner(transposed.tr, Vec2(16, 16), Vec2(l, b), "D tr");
    expectCorner(transposed.bl, Vec2(0, 0), Vec2(r, t), "D bl");
    expectCorner(transposed.br, Vec2(16, 0), Vec2(r, b), "D br");

    // gid 5 flipped both ways at (3, 2): a half turn.
    const Quad& turned = renderer.quads[9];
    expectCorner(turned.tl, Vec2(96, 32), Vec2(u(32), v(64)), "HV tl");
    expectCorner(turned.br, Vec2(128, 0), Vec2(u(0), v(32)), "HV br");
}

TEST_F(TmxDraw, OpacityVisibilityAndEditsShowInTheNextFrame)
{
    TMXTiledMap* map = TMXTiledMap::create("small_csv.tmx");
    ASSERT_NE(map, nullptr);
    TMXLayer* hidden = map->layerNamed("hidden");
    hidden->setVisible(true);
    frame(map);
    ASSERT_EQ(renderer.quads.size(), 11u);
    const Quad& last = renderer.quads.back();  // the hidden layer's one tile, half opaque
    EXPECT_EQ(last.bl.color.a, 128);
    // At (3, 2) moved by its offset (4, -8).
    expectCorner(last.bl, Vec2(100, -8), Vec2(0, 0.5f), "offset bl");

    TMXLayer* ground = map->layerNamed("ground");
    ground->setTileGID(3 | tmx::FlippedHorizontally, Vec2(0, 0));
    ground->removeTileAt(Vec2(1, 0));
    ground->setTileGID(99, Vec2(2, 0));  // no tileset has it: refused
    ground->setTileGID(1, Vec2(9, 9));   // outside: ignored
    uint32_t flags = 0;
    EXPECT_EQ(ground->tileGIDAt(Vec2(0, 0), &flags), 3u);
    EXPECT_EQ(flags, tmx::FlippedHorizontally);
    EXPECT_EQ(ground->tileGIDAt(Vec2(2, 0)), 3u);
    hidden->setVisible(false);
    frame(map);
    EXPECT_EQ(ground->getTilesDrawnLastFrame(), 9);
    expectCorner(renderer.quads[0].bl, Vec2(0, 64), Vec2(u(96), v(32)), "edited tile");
}

TEST_F(TmxDraw, OnlyTilesInsideTheWindowAreDrawn)
{
    TMXTiledMap* map = TMXTiledMap::create("editor/level_zlib.tmx");
    ASSERT_NE(map, nullptr);
    TMXLayer* ground = map->layerNamed("ground");
    // The 800 x 480 window over a 1280 x 800 map, at several scroll offsets and a zoom.
    struct View {
        Vec2 position;
        float scale;
    };
    for (const View& view : {View{Vec2(0, 0), 1}, View{Vec2(-320, -160), 1}, View{Vec2(-480, -320), 1},
                             View{Vec2(-17.5f, -3.25f), 1}, View{Vec2(100, 50), 0.5f}, View{Vec2(-2000, 0), 1}}) {
        map->setPosition(view.position);
        map->setScale(view.scale);
        frame(map);
        int expected = 0;
        for (int row = 0; row < 25; ++row)
            for (int column = 0; column < 40; ++column) {
                // The cell's world rectangle overlaps the window's inside.
                float x0 = view.position.x + column * 32 * view.scale, x1 = x0 + 32 * view.scale;
                float y0 = view.position.y + (24 - row) * 32 * view.scale, y1 = y0 + 32 * view.scale;
                if (x1 > 0 && x0 < 800 && y1 > 0 && y0 < 480) ++expected;
            }
        int drawn = ground->getTilesDrawnLastFrame();
        EXPECT_GE(drawn, expected) << view.position.x << "," << view.position.y;
        // Culling may keep a border of one cell, never the whole map.
        EXPECT_LE(drawn, expected + 2 * 42 + 2 * 27) << view.position.x << "," << view.position.y;
        for (const Quad& quad : renderer.quads) {
            EXPECT_GE(quad.tr.position.x, 0.0f);
            EXPECT_LE(quad.bl.position.x, 800.0f);
            EXPECT_GE(quad.tr.position.y, 0.0f);
            EXPECT_LE(quad.bl.position.y, 480.0f);
        }
    }
}

TEST_F(TmxDraw, SteadyFramesAllocateNothing)
{
    TMXTiledMap* map = TMXTiledMap::create("editor/level_gzip.tmx");
    ASSERT_NE(map, nullptr);
    map->setPosition(Vec2(-100, -100));
    frame(map);  // warm-up: sorting, first texture use
    const uint64_t before = testsupport::allocationCount();
    for (int i = 0; i < 10; ++i) {
        map->setPosition(Vec2(-100.0f - 20 * i, -100.0f - 10 * i));
        frame(map);
    }
    EXPECT_EQ(testsupport::allocationCount() - before, 0u);
    EXPECT_GT(renderer.quads.size(), 300u);
    // 416 tiles at most fit the window; they go out in chunks of at most 512 quads.
    EXPECT_LE(renderer.calls.size(), 2u);
}

// Wholly opaque tiles replace the pixels under them (no blending); a tile with a clear texel
// inside, or next to its edge where filtering reads, keeps blending, as does a faded layer.
TEST_F(TmxDraw, OpaqueTilesAreDrawnWithoutBlending)
{
    const BlendFunc replace{blend::ONE, blend::ZERO}, blended = BlendFunc::alphaNonPremultiplied();
    struct Case {
        const char* what;
        bool dropPixelsFirst;  // as after an upload: the layer reads the file again
        uint8_t opacity;
        std::vector<std::pair<BlendFunc, int>> calls;
    };
    const Case cases[] = {
        {"fresh picture", false, 255, {{replace, 2}, {blended, 2}, {replace, 1}}},
        {"picture already uploaded", true, 255, {{replace, 2}, {blended, 2}, {replace, 1}}},
        {"faded layer", false, 200, {{blended, 5}}},
    };
    for (const Case& c : cases) {
        TextureCache::destroyInstance();
        Texture2D* picture = TextureCache::getInstance()->addImage("holes.png");
        ASSERT_NE(picture, nullptr);
        if (c.dropPixelsFirst) picture->pixelsUploaded();
        TMXTiledMap* map = TMXTiledMap::create("opaque_tiles.tmx");
        ASSERT_NE(map, nullptr) << c.what;
        if (c.dropPixelsFirst) EXPECT_TRUE(picture->pixels().empty()) << c.what;
        map->layerNamed("ground")->setOpacity(c.opacity);
        frame(map);
        ASSERT_EQ(renderer.calls.size(), c.calls.size()) << c.what;
        for (std::size_t i = 0; i < c.calls.size(); ++i) {
            EXPECT_EQ(renderer.calls[i].blend, c.calls[i].first) << c.what << ", call " << i;
            EXPECT_EQ(renderer.calls[i].count, c.calls[i].second) << c.what << ", call " << i;
        }
        AutoreleasePool::shared().drain();
    }
}

TEST_F(TmxDraw, AbsurdTileOffsetsStillDrawTheCellsOnScreen)
{
    // How far a tile reaches into other cells comes from its offset, which a file may
    // claim to be anything; it is held to the layer's size.
    for (const char* offset : {"1e28", "-1e28", "inf", "nan"}) {
        const std::string text =
            std::string("<map orientation=\"orthogonal\" width=\"3\" height=\"2\" tilewidth=\"32\" tileheight=\"32\">"
                        "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"32\">"
                        "<tileoffset x=\"") + offset + "\" y=\"" + offset + "\"/>"
                        "<image source=\"tiles.png\" width=\"128\" height=\"64\"/></tileset>"
                        "<layer name=\"g\" width=\"3\" height=\"2\"><data encoding=\"csv\">1,2,3,4,5,6</data></layer></map>";
        TMXTiledMap* map = TMXTiledMap::createWithXML(text, "offset.tmx");
        ASSERT_NE(map, nullptr) << offset;
        frame(map);
        EXPECT_EQ(map->layerNamed("g")->getTilesDrawnLastFrame(), 6) << offset;
    }
}

} // namespace
