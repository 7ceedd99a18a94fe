// HTMXTiledMap: the battlefield of a stage: the tile map, its decorations, the walls that
// stop people and those that stop bullets (with a per-tile index for fast queries), the
// enemy entry points, the hero start and the gun-gift points. Everything standing on the
// ground is its child, drawn by its height on screen; it scrolls to keep the hero centred.
// The tile layers and the flat decorations (buh >= 1) lie in a GroundCache under them all.
#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine {
class Sprite;
class SpriteBatchNode;
class TMXLayer;
class TMXObjectGroup;
class TMXTiledMap;
} // namespace engine

struct GiftPoint {
    engine::Vec2 position;
    int giftId = 0;
};

class HTMXTiledMap : public engine::Node {
public:
    using RectList = std::vector<engine::Rect>;

    // Null (with a log line naming the map and what is missing) when the file cannot be
    // read or lacks the "ground" layer, the "entry" group or the "hero" group's "out1".
    static HTMXTiledMap* create(const std::string& tmxFile);
    ~HTMXTiledMap() override;
    bool init(const std::string& tmxFile);

    virtual engine::TMXTiledMap* getm_pTileMap() const { return m_pTileMap; }
    virtual void setm_pTileMap(engine::TMXTiledMap* map);
    virtual engine::Node* getm_pHero() const { return m_pHero; }
    virtual void setm_pHero(engine::Node* hero);
    virtual engine::TMXLayer* getm_pBackground() const { return m_pBackground; }
    virtual void setm_pBackground(engine::TMXLayer* layer);
    virtual RectList getm_vCollidesPeople() const { return m_vCollidesPeople; }
    virtual void setm_vCollidesPeople(const RectList& walls) { m_vCollidesPeople = walls; }
    virtual RectList getm_vCollidesBullet() const { return m_vCollidesBullet; }
    virtual void setm_vCollidesBullet(const RectList& walls) { m_vCollidesBullet = walls; }
    virtual std::vector<engine::Vec2> getm_vEntrys() const { return m_vEntrys; }
    virtual void setm_vEntrys(const std::vector<engine::Vec2>& entries) { m_vEntrys = entries; }
    virtual engine::Vec2 getm_pViewPoint() const { return m_pViewPoint; }
    virtual void setm_pViewPoint(const engine::Vec2& point) { m_pViewPoint = point; }
    virtual engine::Vec2 getm_pHeroPos() const { return m_pHeroPos; }
    virtual void setm_pHeroPos(const engine::Vec2& point) { m_pHeroPos = point; }
    virtual engine::SpriteBatchNode* getm_pMapObjBatchNode() const { return m_pMapObjBatchNode; }
    virtual void setm_pMapObjBatchNode(engine::SpriteBatchNode* batch);
    virtual engine::Sprite* getm_pNearestEnemyDir() const { return m_pNearestEnemyDir; }
    virtual void setm_pNearestEnemyDir(engine::Sprite* sprite);
    virtual engine::Sprite* getm_pNearestEnemyTou() const { return m_pNearestEnemyTou; }
    virtual void setm_pNearestEnemyTou(engine::Sprite* sprite);

    // The walls and points without copying (hot paths).
    const RectList& collidesPeople() const { return m_vCollidesPeople; }
    const RectList& collidesBullet() const { return m_vCollidesBullet; }
    const std::vector<engine::Vec2>& entries() const { return m_vEntrys; }
    const std::vector<GiftPoint>& giftPoints() const { return m_vGiftPoints; }

    // Centres the map point on screen unless that shows space beyond the map's edge.
    void setViewpointCenter(const engine::Vec2& point);
    engine::Vec2 tileCoordForPosition(const engine::Vec2& point) const;
    engine::Vec2 getScreenPosFromMapPos(const engine::Vec2& point) const;

    // Every wall touching the box of tiles spanned by a and b, without duplicates, ordered
    // by column, then row, then wall order. `out` is cleared first and keeps its storage.
    void getFromPointToPointCollides_People(const engine::Vec2& a, const engine::Vec2& b, RectList& out) const;
    void getFromPointToPointCollides_Bullet(const engine::Vec2& a, const engine::Vec2& b, RectList& out) const;
    RectList getFromPointToPointCollides_People(const engine::Vec2& a, const engine::Vec2& b) const;
    RectList getFromPointToPointCollides_Bullet(const engine::Vec2& a, const engine::Vec2& b) const;

    // With useCells only the walls listed for the point's tile are tested.
    bool isPointInCollides_People(const engine::Vec2& point, bool useCells) const;
    bool isPointInCollides_Bullet(const engine::Vec2& point, bool useCells) const;
    static bool isVectorCotainsObj(const RectList& list, const engine::Rect& rect);

    // The walls listed for one tile (empty outside the map).
    const RectList& cellCollidesPeople(int column, int row) const;
    const RectList& cellCollidesBullet(int column, int row) const;

    int getColumns() const { return columns_; }
    int getRows() const { return rows_; }
    const engine::Size& getTileSize() const { return tileSize_; }

    static float m_FMapWidth;
    static float m_FMapHeight;

    // Map-building steps, in the order init runs them.
    void addObjLayer(engine::TMXTiledMap* tileMap);
    void addObject(engine::TMXObjectGroup* group);
    void addGunGift(engine::TMXTiledMap* tileMap);
    bool addEntrys(engine::TMXTiledMap* tileMap);
    void addCollides(engine::TMXTiledMap* tileMap);
    void addCollidesToCell();

private:
    void collidesBetween(const std::vector<RectList>& cells, const engine::Vec2& a, const engine::Vec2& b,
                         RectList& out) const;
    bool pointIn(const RectList& all, const std::vector<RectList>& cells, const engine::Vec2& p, bool useCells) const;
    int cellIndex(int column, int row) const;

    std::string file_;
    engine::TMXTiledMap* m_pTileMap = nullptr;      // retained
    engine::Node* m_pHero = nullptr;                 // retained
    engine::TMXLayer* m_pBackground = nullptr;      // retained
    RectList m_vCollidesPeople;
    RectList m_vCollidesBullet;
    std::vector<engine::Vec2> m_vEntrys;
    engine::Vec2 m_pViewPoint;
    engine::Vec2 m_pHeroPos;
    engine::SpriteBatchNode* m_pMapObjBatchNode = nullptr;  // retained
    engine::Sprite* m_pNearestEnemyDir = nullptr;            // retained
    engine::Sprite* m_pNearestEnemyTou = nullptr;            // retained
    // Per tile (index column * rows + row), the walls that touch it.
    std::vector<RectList> m_mCellCollidesPeople;
    std::vector<RectList> m_mCellCollidesBullet;
    std::vector<GiftPoint> m_vGiftPoints;
    int columns_ = 0;
    int rows_ = 0;
    engine::Size tileSize_;
};
