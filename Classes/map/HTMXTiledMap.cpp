/*
 * Builds a battle map from a tile file and answers questions about its walls and coordinates. init
 * loads the tile map, puts the flat parts into the ground cache, and then reads object groups by
 * fixed names into building pieces, gift points, entries and wall rectangles. addCollidesToCell
 * copies the walls into a list per tile, so it has to follow addCollides. The people and bullet
 * queries share collidesBetween and pointIn, which differ only in the lists passed to them. Tile
 * rows count from the top, while positions have y growing upward.
 */
#include "map/HTMXTiledMap.h"

#include <algorithm>
#include <cstdio>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/GroundCache.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "engine/TMXLayer.h"
#include "engine/TMXObjectGroup.h"
#include "engine/TMXTiledMap.h"

// Shared by all maps: the latest init to reach the assignment sets the size that
// setViewpointCenter clamps to, whichever map it is called on.
float HTMXTiledMap::m_FMapWidth = 0;
float HTMXTiledMap::m_FMapHeight = 0;

namespace {

// The largest 32-bit int; its negative also fits, so both ends of the depth range can be used.
constexpr int kDepthTop = 2147483647;
// Lets the cell lookups return a reference even for a tile outside the map.
const HTMXTiledMap::RectList kNoWalls;

engine::Dictionary* asDictionary(engine::Ref* object)
{
    return dynamic_cast<engine::Dictionary*>(object);
}

int intOf(engine::Dictionary* object, const char* key)
{
    return object->valueForKey(key)->intValue();
}

float floatOf(engine::Dictionary* object, const char* key)
{
    return object->valueForKey(key)->floatValue();
}

// The depth of a ground-standing child at height y.
int groundDepth(float y)
{
    // A child higher up gets a smaller depth and is drawn behind: y = 300 gives 2147483347, y =
    // 100 gives 2147483547 and lies in front.
    return static_cast<int>(static_cast<int64_t>(kDepthTop) - static_cast<int64_t>(y));
}

} // namespace

HTMXTiledMap* HTMXTiledMap::create(const std::string& tmxFile)
{
    HTMXTiledMap* map = new HTMXTiledMap();
    if (map->init(tmxFile)) {
        map->autorelease();
        return map;
    }
    // The map was not autoreleased yet, so it is deleted directly; the destructor gives back
    // whatever init had already taken.
    delete map;
    return nullptr;
}

HTMXTiledMap::~HTMXTiledMap()
{
    engine::safeRelease(m_pTileMap);
    engine::safeRelease(m_pHero);
    engine::safeRelease(m_pBackground);
    engine::safeRelease(m_pMapObjBatchNode);
    engine::safeRelease(m_pNearestEnemyDir);
    engine::safeRelease(m_pNearestEnemyTou);
}

// These setters go through retainAssign, which pairs with the safeRelease calls in the destructor.
// Assigning a field directly would upset the reference counts.
void HTMXTiledMap::setm_pTileMap(engine::TMXTiledMap* map) { engine::retainAssign(m_pTileMap, map); }
void HTMXTiledMap::setm_pHero(engine::Node* hero) { engine::retainAssign(m_pHero, hero); }
void HTMXTiledMap::setm_pBackground(engine::TMXLayer* layer) { engine::retainAssign(m_pBackground, layer); }
void HTMXTiledMap::setm_pMapObjBatchNode(engine::SpriteBatchNode* batch) { engine::retainAssign(m_pMapObjBatchNode, batch); }
void HTMXTiledMap::setm_pNearestEnemyDir(engine::Sprite* sprite) { engine::retainAssign(m_pNearestEnemyDir, sprite); }
void HTMXTiledMap::setm_pNearestEnemyTou(engine::Sprite* sprite) { engine::retainAssign(m_pNearestEnemyTou, sprite); }

bool HTMXTiledMap::init(const std::string& tmxFile)
{
    if (!engine::Node::init()) return false;
    file_ = tmxFile;
    engine::TMXTiledMap* tileMap = engine::TMXTiledMap::create(tmxFile);
    if (!tileMap) {
        engine::logAt(engine::LogLevel::Error, "map %s cannot be read", tmxFile.c_str());
        return false;
    }
    setm_pTileMap(tileMap);
    columns_ = static_cast<int>(tileMap->getMapSize().width);
    rows_ = static_cast<int>(tileMap->getMapSize().height);
    tileSize_ = tileMap->getTileSize();

    // The ground tiles and the flat decorations never move and draw under everything else:
    // drawn once into the ground cache's pictures instead of every frame.
    engine::GroundCache* ground =
        engine::GroundCache::create(engine::Size(columns_ * tileSize_.width, rows_ * tileSize_.height));
    if (!ground) return false;
    // The lowest depth used here, which keeps the ground beneath the standing pieces.
    addChild(ground, -kDepthTop);
    // Has to come before addObject, which creates its pieces by frame name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("map/mapPic1.plist", "map/mapPic1.png");
    setm_pMapObjBatchNode(engine::SpriteBatchNode::create("map/mapPic1.png", 29));
    if (m_pMapObjBatchNode) ground->addChild(m_pMapObjBatchNode, 0);

    setm_pNearestEnemyDir(engine::Sprite::createWithSpriteFrameName("jiantou04.png"));
    setm_pNearestEnemyTou(engine::Sprite::createWithSpriteFrameName("jiantou01.png"));
    if (!m_pNearestEnemyDir || !m_pNearestEnemyTou) return false;
    m_pNearestEnemyDir->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    // Shown by the stage's nearest-enemy indicator only while an enemy is off screen.
    m_pNearestEnemyDir->setVisible(false);
    m_pNearestEnemyTou->setVisible(false);
    addChild(m_pNearestEnemyDir, kDepthTop);
    addChild(m_pNearestEnemyTou, kDepthTop - 1);

    m_FMapWidth = columns_ * tileSize_.width;
    m_FMapHeight = rows_ * tileSize_.height;

    setm_pBackground(tileMap->layerNamed("ground"));
    if (!m_pBackground) {
        engine::logAt(engine::LogLevel::Error, "map %s has no tile layer \"ground\"", tmxFile.c_str());
        return false;
    }
    // Depth -1 inside the ground node puts the tiles under the flat decorations, whose batch node
    // is at 0.
    ground->addChild(tileMap, -1);

    addObjLayer(tileMap);
    addGunGift(tileMap);
    // Entries and the hero start are required, so their absence fails the load; absent building,
    // gift or wall groups just leave nothing to add.
    if (!addEntrys(tileMap)) return false;
    addCollides(tileMap);
    addCollidesToCell();
    return true;
}

void HTMXTiledMap::addObjLayer(engine::TMXTiledMap* tileMap)
{
    char name[32];
    for (int k = 1;; ++k) {
        std::snprintf(name, sizeof name, "buildlayer%d", k);
        engine::TMXObjectGroup* group = tileMap->objectGroupNamed(name);
        // Layers must be numbered from 1 without gaps: with buildlayer1, buildlayer2 and
        // buildlayer4 the last one is never read.
        if (!group) break;
        addObject(group);
    }
}

void HTMXTiledMap::addObject(engine::TMXObjectGroup* group)
{
    char name[32];
    for (int n = 1;; ++n) {
        std::snprintf(name, sizeof name, "build%d", n);
        engine::Dictionary* object = group->objectNamed(name);
        if (!object) break;
        engine::Sprite* piece = engine::Sprite::createWithSpriteFrameName(object->valueForKey("filename")->getString());
        // A piece whose sprite cannot be made is skipped and the numbering goes on, whereas a
        // missing object above ends the group.
        if (!piece) continue;
        // The object's x and y mark its lower left corner, so the anchor goes there; the y used
        // for the depth is then the foot of the piece.
        piece->setAnchorPoint(engine::Vec2(0, 0));
        engine::Vec2 at(static_cast<float>(intOf(object, "x")), static_cast<float>(intOf(object, "y")));
        piece->setPosition(at);
        int buh = intOf(object, "buh");
        // Pieces with buh below 1 stand on the ground and are sorted by height among the map's
        // other children. The rest are flat and go into the batch; without a batch node they are
        // treated as standing too.
        if (buh < 1 || !m_pMapObjBatchNode) {
            addChild(piece, groundDepth(at.y));
        } else {
            // A larger buh draws over a smaller one: 1 gives -2147483646 and 2 gives -2147483645.
            m_pMapObjBatchNode->addChild(piece, static_cast<int>(static_cast<int64_t>(buh) - kDepthTop));
        }
    }
}

void HTMXTiledMap::addGunGift(engine::TMXTiledMap* tileMap)
{
    // The points are kept here; the drop manager places the gifts on them.
    engine::TMXObjectGroup* group = tileMap->objectGroupNamed("gift_point");
    if (!group || !group->getObjects()) return;
    for (engine::Ref* item : *group->getObjects()) {
        engine::Dictionary* object = asDictionary(item);
        if (!object) continue;
        // Adding the height moves the point to the object's upper edge: y = 64 with height 32
        // gives 96.
        m_vGiftPoints.push_back(
            {engine::Vec2(floatOf(object, "x"), floatOf(object, "y") + floatOf(object, "height")), intOf(object, "giftid")});
    }
}

bool HTMXTiledMap::addEntrys(engine::TMXTiledMap* tileMap)
{
    engine::TMXObjectGroup* entryGroup = tileMap->objectGroupNamed("entry");
    engine::TMXObjectGroup* heroGroup = tileMap->objectGroupNamed("hero");
    engine::Dictionary* start = heroGroup ? heroGroup->objectNamed("out1") : nullptr;
    if (!entryGroup || !start) {
        engine::logAt(engine::LogLevel::Error, "map %s has no %s", file_.c_str(),
                      !entryGroup ? "object group \"entry\"" : "hero start \"out1\" in group \"hero\"");
        return false;
    }
    char name[32];
    // Read in number order, so "entry1" is at index 0. The first missing number ends the list, and
    // having no entries at all is not an error.
    for (int n = 1;; ++n) {
        std::snprintf(name, sizeof name, "entry%d", n);
        engine::Dictionary* object = entryGroup->objectNamed(name);
        if (!object) break;
        m_vEntrys.emplace_back(floatOf(object, "x"), floatOf(object, "y") + floatOf(object, "height"));
    }
    // Unlike the entries, the hero start takes y as it is, without the height.
    m_pHeroPos = engine::Vec2(floatOf(start, "x"), floatOf(start, "y"));
    return true;
}

void HTMXTiledMap::addCollides(engine::TMXTiledMap* tileMap)
{
    auto read = [tileMap](const char* groupName, RectList& out) {
        engine::TMXObjectGroup* group = tileMap->objectGroupNamed(groupName);
        // A map without this group simply has no walls of that kind.
        if (!group || !group->getObjects()) return;
        for (engine::Ref* item : *group->getObjects()) {
            engine::Dictionary* object = asDictionary(item);
            if (!object) continue;
            out.emplace_back(floatOf(object, "x"), floatOf(object, "y"), floatOf(object, "width"), floatOf(object, "height"));
        }
    };
    read("collide_people", m_vCollidesPeople);
    read("collide_bullet", m_vCollidesBullet);
}

void HTMXTiledMap::addCollidesToCell()
{
    size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
    // One list per tile, in the order cellIndex defines. assign also clears earlier contents.
    m_mCellCollidesPeople.assign(cells, RectList());
    m_mCellCollidesBullet.assign(cells, RectList());
    float mapHeight = rows_ * tileSize_.height;
    for (int c = 0; c < columns_; ++c) {
        for (int r = 0; r < rows_; ++r) {
            // The rectangle starts at the tile's lower edge, hence r + 1: with 10 rows of 32, row
            // 0 starts at 320 - 32 = 288.
            engine::Rect cell(c * tileSize_.width, mapHeight - (r + 1) * tileSize_.height, tileSize_.width, tileSize_.height);
            int index = cellIndex(c, r);
            // A wall that reaches over several tiles is copied into the list of each one, which is
            // why collidesBetween has to filter duplicates.
            for (const engine::Rect& wall : m_vCollidesPeople)
                if (wall.intersectsRect(cell)) m_mCellCollidesPeople[index].push_back(wall);
            for (const engine::Rect& wall : m_vCollidesBullet)
                if (wall.intersectsRect(cell)) m_mCellCollidesBullet[index].push_back(wall);
        }
    }
}

int HTMXTiledMap::cellIndex(int column, int row) const
{
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return -1;
    // Tiles are stored column by column: with 10 rows, column 2, row 3 is 2 x 10 + 3 = 23. The -1
    // for a tile outside must be ruled out before indexing.
    return column * rows_ + row;
}

const HTMXTiledMap::RectList& HTMXTiledMap::cellCollidesPeople(int column, int row) const
{
    int index = cellIndex(column, row);
    return index < 0 ? kNoWalls : m_mCellCollidesPeople[index];
}

const HTMXTiledMap::RectList& HTMXTiledMap::cellCollidesBullet(int column, int row) const
{
    int index = cellIndex(column, row);
    return index < 0 ? kNoWalls : m_mCellCollidesBullet[index];
}

void HTMXTiledMap::setViewpointCenter(const engine::Vec2& point)
{
    engine::Size win = engine::Director::getInstance()->getWinSize();
    float x = std::max(point.x, win.width / 2);
    float y = std::max(point.y, win.height / 2);
    // The upper limit is applied last, so on a map narrower than the window it wins and the map's
    // right edge meets the window's right edge.
    x = std::min(x, m_FMapWidth - win.width / 2);
    y = std::min(y, m_FMapHeight - win.height / 2);
    // The map moves opposite to the view. With a window 800 wide and a map 2000 wide, a point at x
    // = 1900 is limited to 1600 and the map goes to -1200; at x = 100 it is raised to 400 and the
    // map stays at 0.
    m_pViewPoint = engine::Vec2(win.width / 2 - x, win.height / 2 - y);
    setPosition(m_pViewPoint);
}

engine::Vec2 HTMXTiledMap::tileCoordForPosition(const engine::Vec2& point) const
{
    if (tileSize_.width <= 0 || tileSize_.height <= 0) return engine::Vec2();
    float mapHeight = rows_ * tileSize_.height;
    // The casts cut toward zero. With 10 rows of 32, y = 300 gives 20 / 32, so row 0. A point less
    // than one tile left of the map also gives column 0.
    return engine::Vec2(static_cast<float>(static_cast<int>(point.x / tileSize_.width)),
                        static_cast<float>(static_cast<int>((mapHeight - point.y) / tileSize_.height)));
}

engine::Vec2 HTMXTiledMap::getScreenPosFromMapPos(const engine::Vec2& point) const
{
    // The map's own position is the scroll offset: with the map at x = -1200, map point 1500
    // appears at 300.
    return point + getPosition();
}

bool HTMXTiledMap::isVectorCotainsObj(const RectList& list, const engine::Rect& rect)
{
    // Compares by value, so two separate walls with identical rectangles also count as one.
    return std::find(list.begin(), list.end(), rect) != list.end();
}

// Collects the walls of the whole block of tiles spanned by a and b, not just those along the
// line. From tile (2, 5) to tile (4, 3) that is 3 x 3 = 9 tiles, so the result is a list of
// candidates and the caller still has to test the exact path.
void HTMXTiledMap::collidesBetween(const std::vector<RectList>& cells, const engine::Vec2& a, const engine::Vec2& b,
                                   RectList& out) const
{
    // Old contents are dropped but the capacity stays, so a caller can reuse one list without
    // allocating each time.
    out.clear();
    engine::Vec2 ta = tileCoordForPosition(a);
    engine::Vec2 tb = tileCoordForPosition(b);
    // Taking the minimum and maximum makes the order of a and b irrelevant.
    int c0 = static_cast<int>(std::min(ta.x, tb.x)), c1 = static_cast<int>(std::max(ta.x, tb.x));
    int r0 = static_cast<int>(std::min(ta.y, tb.y)), r1 = static_cast<int>(std::max(ta.y, tb.y));
    // Only cells inside the map hold walls.
    c0 = std::max(c0, 0);
    r0 = std::max(r0, 0);
    c1 = std::min(c1, columns_ - 1);
    r1 = std::min(r1, rows_ - 1);
    // The limits above keep cellIndex from returning -1, which is used unchecked here. If the
    // block lies wholly outside the map, a start exceeds its end and the result is empty.
    for (int c = c0; c <= c1; ++c)
        for (int r = r0; r <= r1; ++r)
            for (const engine::Rect& wall : cells[cellIndex(c, r)])
                if (!isVectorCotainsObj(out, wall)) out.push_back(wall);
}

void HTMXTiledMap::getFromPointToPointCollides_People(const engine::Vec2& a, const engine::Vec2& b, RectList& out) const
{
    collidesBetween(m_mCellCollidesPeople, a, b, out);
}

void HTMXTiledMap::getFromPointToPointCollides_Bullet(const engine::Vec2& a, const engine::Vec2& b, RectList& out) const
{
    collidesBetween(m_mCellCollidesBullet, a, b, out);
}

HTMXTiledMap::RectList HTMXTiledMap::getFromPointToPointCollides_People(const engine::Vec2& a, const engine::Vec2& b) const
{
    RectList out;
    collidesBetween(m_mCellCollidesPeople, a, b, out);
    return out;
}

HTMXTiledMap::RectList HTMXTiledMap::getFromPointToPointCollides_Bullet(const engine::Vec2& a, const engine::Vec2& b) const
{
    RectList out;
    collidesBetween(m_mCellCollidesBullet, a, b, out);
    return out;
}

bool HTMXTiledMap::pointIn(const RectList& all, const std::vector<RectList>& cells, const engine::Vec2& p,
                           bool useCells) const
{
    // Testing the full list also finds walls that lie beyond the tile grid; the tile route below
    // looks at one tile's walls only.
    if (!useCells) {
        for (const engine::Rect& wall : all)
            if (wall.containsPoint(p)) return true;
        return false;
    }
    engine::Vec2 tile = tileCoordForPosition(p);
    int index = cellIndex(static_cast<int>(tile.x), static_cast<int>(tile.y));
    // Off the grid there is no list to search, so the point counts as free.
    if (index < 0) return false;
    for (const engine::Rect& wall : cells[index])
        if (wall.containsPoint(p)) return true;
    return false;
}

bool HTMXTiledMap::isPointInCollides_People(const engine::Vec2& point, bool useCells) const
{
    return pointIn(m_vCollidesPeople, m_mCellCollidesPeople, point, useCells);
}

bool HTMXTiledMap::isPointInCollides_Bullet(const engine::Vec2& point, bool useCells) const
{
    return pointIn(m_vCollidesBullet, m_mCellCollidesBullet, point, useCells);
}
