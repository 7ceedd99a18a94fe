// The small map drawn off screen through the real SDL renderer: every cell shows its
// tile's colour from the tileset pictures, the hidden layer shows nothing.
#include "engine/TMXTiledMap.h"

#include "engine/SdlRenderer.h"

#include "TmxTestSupport.h"

#include <memory>
#include <vector>

using namespace engine;

namespace {

struct Picture {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    // Design point (y up) to the pixel's colour.
    Color4B at(int x, int y) const
    {
        const uint8_t* p = &rgba[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    }
};

// tiles.png: tile n (0-based) is the flat colour (30 n, 255 - 30 n, 100).
Color4B plainTile(int n)
{
    return Color4B(static_cast<uint8_t>(30 * n), static_cast<uint8_t>(255 - 30 * n), 100, 255);
}

// spaced.png: the tile in picture column c, row r is (40 + 100 c, 40 + 100 r, 200).
Color4B spacedTile(int column, int row)
{
    return Color4B(static_cast<uint8_t>(40 + 100 * column), static_cast<uint8_t>(40 + 100 * row), 200, 255);
}

TEST_F(TmxTest, SmallMapOnScreenShowsEachTileInItsCell)
{
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen(128, 96);
    ASSERT_TRUE(renderer);
    renderer->setDesignSize(Size(128, 96), Size(128, 96));
    TMXTiledMap* map = TMXTiledMap::create("small_csv.tmx");
    ASSERT_NE(map, nullptr);

    renderer->beginFrame(Color4B(0, 0, 0, 255));
    map->visit(*renderer, AffineTransform::identity());
    renderer->endFrame();
    EXPECT_EQ(renderer->drawCallsLastFrame(), 3);
    Picture pic;
    ASSERT_TRUE(renderer->readFramePixels(pic.rgba, pic.width, pic.height));
    ASSERT_EQ(pic.width, 128);
    ASSERT_EQ(pic.height, 96);

    // Cell (column, row) from the top-left; its centre in y-up points.
    auto centre = [&](int column, int row) { return pic.at(column * 32 + 16, (2 - row) * 32 + 16); };
    EXPECT_EQ(centre(0, 0), plainTile(0));
    EXPECT_EQ(centre(1, 0), plainTile(1));
    EXPECT_EQ(centre(3, 0), plainTile(3));
    EXPECT_EQ(centre(1, 1), plainTile(7));  // flipped: same flat colour
    EXPECT_EQ(centre(3, 2), plainTile(4));
    EXPECT_EQ(centre(0, 1), Color4B(0, 0, 0, 255));  // empty cell
    EXPECT_EQ(centre(2, 2), Color4B(0, 0, 0, 255));  // empty; the hidden layer's tile is not drawn
    // The 16 x 16 tiles stand in their cell's lower-left quarter; the rest stays clear.
    EXPECT_EQ(pic.at(2 * 32 + 8, 1 * 32 + 8), spacedTile(0, 0));   // gid 9 at (2, 1)
    EXPECT_EQ(pic.at(2 * 32 + 24, 1 * 32 + 24), Color4B(0, 0, 0, 255));
    EXPECT_EQ(pic.at(1 * 32 + 8, 0 * 32 + 8), spacedTile(1, 1));   // gid 12 at (1, 2)
    EXPECT_EQ(pic.at(3 * 32 + 8, 1 * 32 + 8), spacedTile(1, 0));   // gid 10 at (3, 1), flipped
}

} // namespace
