// Every map the game ships: required groups, the hero start and the entries on open ground
// inside the map, and every entry able to walk to the hero start around the people walls.
#include "MapTestSupport.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <queue>
#include <string>
#include <vector>

#include "engine/TMXLayer.h"
#include "engine/TMXObjectGroup.h"
#include "engine/AutoreleasePool.h"
#include "engine/TMXTiledMap.h"
#include "map/HTMXTiledMap.h"

using engine::Vec2;

namespace {

// Lists 6 x 8 levels plus the endless map, 49 files in all. The names are generated, not read from
// the folder, so a map added under another name is not tested until it is listed here.
std::vector<std::string> shippedMaps()
{
    std::vector<std::string> maps;
    char name[64];
    for (int big = 1; big <= 6; ++big)
        for (int small = 1; small <= 8; ++small) {
            std::snprintf(name, sizeof name, "map/level%d%d.tmx", big, small);
            maps.push_back(name);
        }
    maps.push_back("map/infinitemap_1.tmx");
    return maps;
}

// A grid walk in 8-point steps for a walker of radius 10 (the enemies' body radius is 12,
// the hero's similar): can `from` reach `to` without touching a people wall?
bool reachable(const HTMXTiledMap& map, Vec2 from, Vec2 to)
{
    // Breadth-first search over 8-point cells, each represented by its centre; a 1600 x 960 map
    // gives 200 x 120 cells.
    const int step = 8;
    int w = static_cast<int>(HTMXTiledMap::m_FMapWidth) / step, h = static_cast<int>(HTMXTiledMap::m_FMapHeight) / step;
    // Stands in for the walker's body with five points: the centre and one 10 points away on each
    // side.
    auto blocked = [&](int gx, int gy) {
        Vec2 p(gx * step + step / 2.0f, gy * step + step / 2.0f);
        for (Vec2 d : {Vec2(0, 0), Vec2(10, 0), Vec2(-10, 0), Vec2(0, 10), Vec2(0, -10)})
            if (map.isPointInCollides_People(p + d, true)) return true;
        return false;
    };
    // One flag per cell, row after row. Cells are marked when queued, not when taken out, so none
    // is queued twice and the search must end.
    std::vector<char> seen(static_cast<size_t>(w) * h, 0);
    int sx = static_cast<int>(from.x) / step, sy = static_cast<int>(from.y) / step;
    int tx = static_cast<int>(to.x) / step, ty = static_cast<int>(to.y) / step;
    std::queue<std::pair<int, int>> open;
    open.push({sx, sy});
    // The start cell indexes the flags without a range check, so `from` has to lie inside the map.
    // It is not tested for walls either.
    seen[static_cast<size_t>(sy) * w + sx] = 1;
    while (!open.empty()) {
        auto [x, y] = open.front();
        open.pop();
        // Arriving in a neighbouring cell, diagonals included, is enough, so the goal's own cell
        // need not be clear for the whole body.
        if (std::abs(x - tx) <= 1 && std::abs(y - ty) <= 1) return true;
        const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k) {
            int nx = x + dx[k], ny = y + dy[k];
            // Must come before the index is formed, as a negative or too large coordinate would
            // address another row or leave the array.
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            size_t at = static_cast<size_t>(ny) * w + nx;
            if (seen[at] || blocked(nx, ny)) continue;
            seen[at] = 1;
            open.push({nx, ny});
        }
    }
    return false;
}

// The corners of a ground tile as the tile sets lay them out (tools/gen_tiles/README.md):
// 0 ground A, 1 ground B, +2 worn, 4 ground C. Corners NW, NE, SW, SE.
std::array<int, 4> groundCorners(uint32_t gid)
{
    // Tile ids start at 1 and the layout at 0.
    int index = static_cast<int>(gid) - 1;
    std::array<int, 4> c{};
    for (int k = 0; k < 4; ++k) {
        // Bit k of the position within a group of 16 belongs to corner k. Index 21 has position 5,
        // binary 0101, which sets NW and SW and gives {1, 0, 1, 0}; index 53 has the same bits in
        // the worn group over ground B and gives {3, 1, 3, 1}.
        int set = ((index % 16) >> k) & 1;
        if (index < 8) c[k] = 0;
        else if (index < 16) c[k] = 1;
        else if (index < 32) c[k] = set;
        else if (index < 64) c[k] = (index >= 48 ? 1 : 0) + 2 * set;
        else c[k] = 4 * set;
    }
    return c;
}

} // namespace

TEST_F(MapTest, EveryShippedGroundJoinsWithoutSeamsAndShowsNoTileInAGrid)
{
    for (const std::string& file : shippedMaps()) {
        SCOPED_TRACE(file);
        HTMXTiledMap* map = HTMXTiledMap::create(file);
        ASSERT_NE(map, nullptr);
        engine::TMXLayer* ground = map->getm_pBackground();
        ASSERT_NE(ground, nullptr);
        int cols = static_cast<int>(ground->getLayerSize().width), rows = static_cast<int>(ground->getLayerSize().height);
        auto gid = [&](int c, int r) { return ground->tileGIDAt(Vec2(static_cast<float>(c), static_cast<float>(r))); };
        int outside = 0, seams = 0, grids = 0, worn = 0;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                uint32_t g = gid(c, r);
                if (g < 1 || g > 80) {
                    ++outside;
                    continue;
                }
                // Ids 33 to 64 are indexes 32 to 63, the two worn groups.
                worn += g > 32 && g <= 64;
                std::array<int, 4> here = groundCorners(g);
                // Only the east and south neighbours are compared, so each shared edge is examined
                // once. Eastward, this tile's NE and SE corners must equal the neighbour's NW and
                // SW.
                if (c + 1 < cols) {
                    std::array<int, 4> east = groundCorners(gid(c + 1, r));
                    seams += here[1] != east[0] || here[3] != east[2];
                }
                if (r + 1 < rows) {
                    std::array<int, 4> south = groundCorners(gid(c, r + 1));
                    seams += here[2] != south[0] || here[3] != south[1];
                }
                // Looks back from the block's last tile, which needs two columns and two rows
                // before it. Both loops end at the first tile that differs.
                if (c >= 2 && r >= 2) {
                    bool same = true;
                    for (int b = 0; b < 3 && same; ++b)
                        for (int a = 0; a < 3 && same; ++a) same = gid(c - a, r - b) == g;
                    grids += same;
                }
            }
        }
        EXPECT_EQ(outside, 0) << "tiles that are not in the tile set";
        EXPECT_EQ(seams, 0) << "neighbours that disagree on a shared corner";
        EXPECT_EQ(grids, 0) << "3 x 3 blocks of one tile";
        // More than a quarter of the ground has to come from the worn groups.
        EXPECT_GT(worn, cols * rows / 4) << "worn patches";
        engine::AutoreleasePool::shared().drain();
    }
}

TEST_F(MapTest, EveryShippedMapIsPlayable)
{
    for (const std::string& file : shippedMaps()) {
        SCOPED_TRACE(file);
        HTMXTiledMap* map = HTMXTiledMap::create(file);
        ASSERT_NE(map, nullptr);
        // A map smaller than the 800 x 480 view could not fill the screen.
        EXPECT_GE(HTMXTiledMap::m_FMapWidth, 800);
        EXPECT_GE(HTMXTiledMap::m_FMapHeight, 480);
        EXPECT_NE(map->getm_pTileMap()->objectGroupNamed("buildlayer1"), nullptr);
        EXPECT_GE(map->entries().size(), 6u);
        EXPECT_FALSE(map->collidesPeople().empty());

        Vec2 hero = map->getm_pHeroPos();
        EXPECT_GT(hero.x, 20);
        EXPECT_GT(hero.y, 20);
        EXPECT_LT(hero.x, HTMXTiledMap::m_FMapWidth - 20);
        EXPECT_LT(hero.y, HTMXTiledMap::m_FMapHeight - 20);
        EXPECT_FALSE(map->isPointInCollides_People(hero, false));
        for (const Vec2& entry : map->entries()) {
            EXPECT_GE(entry.x, 5);
            EXPECT_GE(entry.y, 5);
            EXPECT_LE(entry.x, HTMXTiledMap::m_FMapWidth - 5);
            EXPECT_LE(entry.y, HTMXTiledMap::m_FMapHeight - 5);
            EXPECT_FALSE(map->isPointInCollides_People(entry, false)) << entry.x << "," << entry.y;
            // Searches from the entry to the hero start, so a wall that closes off a single entry
            // fails with that entry's position.
            EXPECT_TRUE(reachable(*map, entry, hero)) << "entry at " << entry.x << "," << entry.y;
        }
        engine::AutoreleasePool::shared().drain();
    }
}

TEST_F(MapTest, TheTutorialMapsLeaveRoomForTheirTutorials)
{
    HTMXTiledMap* first = HTMXTiledMap::create("map/level11.tmx");
    ASSERT_NE(first, nullptr);
    Vec2 hero = first->getm_pHeroPos();
    // Samples the line to the hero's right every 4 points, from 0 to 400.
    for (float dx = 0; dx <= 400; dx += 4)
        ASSERT_FALSE(first->isPointInCollides_People(hero + Vec2(dx, 0), false)) << dx;  // the walk to the ring
    // Has to be read before the second map is loaded, because the width is static and would then
    // be that map's.
    EXPECT_GE(HTMXTiledMap::m_FMapWidth - hero.x, 420);

    HTMXTiledMap* second = HTMXTiledMap::create("map/level12.tmx");
    ASSERT_NE(second, nullptr);
    hero = second->getm_pHeroPos();
    for (const engine::Rect& wall : second->collidesPeople()) {
        // Clamping the hero's position to the wall gives the wall's nearest point. For a wall
        // spanning x 300 to 332 and a hero at x = 200, cx is 300; a hero at x = 310 gives 310, so
        // only the vertical gap counts.
        float cx = std::max(wall.getMinX(), std::min(hero.x, wall.getMaxX()));
        float cy = std::max(wall.getMinY(), std::min(hero.y, wall.getMaxY()));
        EXPECT_GE(Vec2(cx, cy).distance(hero), 125);  // the bomb tutorial's ring of enemies
    }
    EXPECT_GE(hero.x, 130);
    EXPECT_GE(hero.y, 130);
}

TEST_F(MapTest, TheTileMapEditorOpensTheShippedMaps)
{
    // `command -v` exits with a non-zero status when the program is not found, and the test is
    // then skipped, not failed.
    if (std::system("command -v tiled >/dev/null 2>&1") != 0) GTEST_SKIP() << "the Tiled editor is not installed";
    for (const char* name : {"level11", "level68", "infinitemap_1"}) {
        std::string out = "/tmp/ashgrove-tiled-" + std::string(name) + ".json";
        // The offscreen platform lets the editor run without a display. Exporting makes it parse
        // the whole map, and its exit status is the result checked.
        std::string command = "QT_QPA_PLATFORM=offscreen tiled --export-map json '" SOURCE_RESOURCES_DIR "/map/" +
                              std::string(name) + ".tmx' '" + out + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << name;
        std::remove(out.c_str());
    }
}
