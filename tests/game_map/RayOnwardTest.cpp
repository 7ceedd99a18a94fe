// The detour past the answered corner: along the wall's other side through that corner,
// pushed out by the same margin, for whichever edge decided the search.
#include "MapTestSupport.h"

#include "engine/AutoreleasePool.h"
#include "map/RayAlgorithm.h"

using engine::Rect;
using engine::Vec2;

TEST_F(MapTest, TheOnwardDetourTurnsRoundTheWallsNextCorner)
{
    // The wall x 40..60, y -50..50, margin 32, all shifted by o to lie inside the map's cells.
    const Vec2 o(300, 300);
    struct Case {
        const char* edge;
        Vec2 start, goal, detour, onward;
    };
    const Case cases[] = {
        {"left, the tie takes the lower end", {0, 0}, {100, 0}, {8, -82}, {92, -82}},
        {"bottom, nearer its left end", {50, -100}, {45, 100}, {8, -82}, {8, 82}},
        {"top, nearer its right end", {50, 100}, {55, -100}, {92, 82}, {92, -82}},
    };
    HTMXTiledMap* map = HTMXTiledMap::create("bare.tmx");
    ASSERT_NE(map, nullptr);
    map->retain();
    map->setm_vCollidesPeople({Rect(340, 250, 20, 100)});
    map->addCollidesToCell();
    RayAlgorithm ray(map);
    for (const Case& c : cases) {
        Vec2 next;
        ASSERT_EQ(ray.findPath(o + c.start, o + c.goal, next, 0, 32), 1) << c.edge;
        EXPECT_EQ(next, o + c.detour) << c.edge;
        ASSERT_TRUE(ray.getOnwardPoint(next)) << c.edge;
        EXPECT_EQ(next, o + c.onward) << c.edge;
    }
    // A clear way leaves no wall to go round.
    Vec2 next;
    EXPECT_EQ(ray.findPath(o + Vec2(0, 200), o + Vec2(100, 200), next, 0, 32), 0);
    EXPECT_FALSE(ray.getOnwardPoint(next));
    map->release();
    engine::AutoreleasePool::shared().drain();
}
