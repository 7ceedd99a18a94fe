/*
 * Loads small fixture maps and checks the geometry HTMXTiledMap derives from them: tiles under
 * points, walls listed per cell, scrolling limits, and the entries, hero start and decorations
 * made from map objects. Points count y upward from the bottom while tile rows count downward from
 * the top, which explains many of the expected numbers. The map's width and height are static
 * members, not held per map.
 */
#include "MapTestSupport.h"

#include "engine/AutoreleasePool.h"
#include "engine/SpriteBatchNode.h"
#include "game/utils/Tools.h"
#include "map/HTMXTiledMap.h"

using engine::Rect;
using engine::Vec2;

namespace {

// A 40 x 25 map of 32-point tiles with one people wall (64, 64, 32, 32), one bullet wall
// and two decorations, one flat.
HTMXTiledMap* grid()
{
    // The extra retain keeps the map alive beyond the autorelease pool, so each test that calls
    // this must release it. A failed load passes through as null for the test to assert on.
    HTMXTiledMap* map = HTMXTiledMap::create("grid40x25.tmx");
    if (map) map->retain();
    return map;
}

} // namespace

TEST_F(MapTest, TileOfAPointAndTheTileCentre)
{
    HTMXTiledMap* map = grid();
    ASSERT_NE(map, nullptr);
    // The bottom 32 points form row 24, so y = 10 gives 24 and y = 799 gives 0; x = 1279 falls in
    // column 1279 / 32 = 39.
    EXPECT_EQ(map->tileCoordForPosition(Vec2(10, 10)), Vec2(0, 24));
    EXPECT_EQ(map->tileCoordForPosition(Vec2(1279, 799)), Vec2(39, 0));
    EXPECT_EQ(Tools::TiledMapPos_to_FixPos(0, 24, map->getm_pTileMap()), Vec2(16, 16));
    EXPECT_FLOAT_EQ(HTMXTiledMap::m_FMapWidth, 1280);
    EXPECT_FLOAT_EQ(HTMXTiledMap::m_FMapHeight, 800);
    map->release();
}

TEST_F(MapTest, WallsAreListedInEveryCellTheyTouch)
{
    HTMXTiledMap* map = grid();
    ASSERT_NE(map, nullptr);
    const Rect wall(64, 64, 32, 32);
    for (int c = 0; c < 40; ++c)
        for (int r = 0; r < 25; ++r) {
            // Touching an edge counts. The wall fills column 2 and row 22 exactly, but its sides
            // at 64 and 96 are also the borders of columns 1 and 3 and of rows 23 and 21, which
            // makes nine cells.
            bool expected = c >= 1 && c <= 3 && r >= 21 && r <= 23;
            EXPECT_EQ(HTMXTiledMap::isVectorCotainsObj(map->cellCollidesPeople(c, r), wall), expected) << c << "," << r;
        }
    EXPECT_TRUE(map->isPointInCollides_People(Vec2(64, 64), true));
    EXPECT_TRUE(map->isPointInCollides_People(Vec2(64, 64), false));
    EXPECT_FALSE(map->isPointInCollides_People(Vec2(63, 64), true));
    EXPECT_FALSE(map->isPointInCollides_Bullet(Vec2(64, 64), true));  // a people-only wall
    // A point far outside the map has no cell and must simply report no wall.
    EXPECT_FALSE(map->isPointInCollides_People(Vec2(-5000, 64), true));
    map->release();
}

TEST_F(MapTest, WallsBetweenTwoPointsAreTheSameInBothOrders)
{
    HTMXTiledMap* map = grid();
    ASSERT_NE(map, nullptr);
    // Same tile: exactly that tile's list.
    EXPECT_EQ(map->getFromPointToPointCollides_People(Vec2(70, 70), Vec2(80, 80)), map->cellCollidesPeople(2, 22));
    // The rectangle between these points spans columns 0 to 18 and rows 15 to 24, so it holds all
    // nine cells that list the wall.
    auto forward = map->getFromPointToPointCollides_People(Vec2(10, 10), Vec2(600, 300));
    auto backward = map->getFromPointToPointCollides_People(Vec2(600, 300), Vec2(10, 10));
    EXPECT_EQ(forward, backward);
    ASSERT_EQ(forward.size(), 1u);  // listed in nine cells, returned once
    EXPECT_EQ(forward[0], Rect(64, 64, 32, 32));
    map->release();
}

TEST_F(MapTest, ScrollingClampsAtTheEdges)
{
    // Used without a retain, so there is no release at the end.
    HTMXTiledMap* map = HTMXTiledMap::create("grid50x30.tmx");  // 1600 x 960
    ASSERT_NE(map, nullptr);
    // The view is 800 x 480 and the map position is (400 - x, 240 - y), held between (-800, -480)
    // and (0, 0). For (1580, 950) that gives (-1180, -710), clamped to (-800, -480); (800, 500)
    // gives (-400, -260) with no clamping.
    map->setViewpointCenter(Vec2(100, 100));
    EXPECT_EQ(map->getPosition(), Vec2(0, 0));
    map->setViewpointCenter(Vec2(1580, 950));
    EXPECT_EQ(map->getPosition(), Vec2(-800, -480));
    map->setViewpointCenter(Vec2(800, 500));
    EXPECT_EQ(map->getm_pViewPoint(), Vec2(-400, -260));
    EXPECT_EQ(map->getScreenPosFromMapPos(Vec2(800, 500)), Vec2(400, 240));
}

TEST_F(MapTest, ObjectsBecomeEntriesHeroStartAndDecorations)
{
    HTMXTiledMap* map = grid();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->entries().size(), 2u);
    EXPECT_EQ(map->entries()[0], Vec2(32, 768));  // (x, y + height) of "entry1"
    EXPECT_EQ(map->getm_pHeroPos(), Vec2(640, 400));
    // The standing piece is a map child at its ground depth; the flat one sits in the batch.
    bool standing = false;
    // A standing piece is ordered by the largest int minus its y, here 300, so pieces lower on the
    // map get a higher order than those behind them.
    for (engine::Node* child : map->getChildren())
        if (child->getZOrder() == 2147483647 - 300 && child->getPosition() == Vec2(500, 300)) standing = true;
    EXPECT_TRUE(standing);
    ASSERT_NE(map->getm_pMapObjBatchNode(), nullptr);
    ASSERT_EQ(map->getm_pMapObjBatchNode()->getChildrenCount(), 1);
    // Flat pieces start from the other end of the int range, far below the standing ones.
    EXPECT_EQ(map->getm_pMapObjBatchNode()->getChildren()[0]->getZOrder(), 2 - 2147483647);
    map->release();
}

TEST_F(MapTest, BrokenOrIncompleteMapsFailWithALogLine)
{
    engine::LogCapture log;
    EXPECT_EQ(HTMXTiledMap::create("no_such_map.tmx"), nullptr);
    // The "entry" group is required: without it create returns null and the log names both the
    // file and the group.
    EXPECT_EQ(HTMXTiledMap::create("no_entries.tmx"), nullptr);
    EXPECT_TRUE(log.contains("no_entries.tmx has no object group \"entry\""));
    // Optional groups may be missing.
    HTMXTiledMap* bare = HTMXTiledMap::create("bare.tmx");
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->collidesPeople().empty());
    EXPECT_FALSE(bare->isPointInCollides_Bullet(Vec2(10, 10), true));
}
