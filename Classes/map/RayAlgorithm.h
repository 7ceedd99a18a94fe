// RayAlgorithm: one waypoint at a time around walls. It marches a probe from the start
// towards the goal in 32-point steps and, at the first wall whose edge the line crosses,
// answers the end of that edge nearer the goal, pushed a margin outside the wall.
#pragma once

#include "engine/Geometry.h"
#include "map/HTMXTiledMap.h"

class RayAlgorithm {
public:
    explicit RayAlgorithm(HTMXTiledMap* map);
    virtual ~RayAlgorithm();

    // 1 when a wall is in the way (`next` is the detour waypoint), 0 when the way is clear
    // (`next` is the goal). Mode 0: people walls; 1: bullet walls; any other: no walls.
    int findPath(const engine::Vec2& start, const engine::Vec2& goal, engine::Vec2& next, int mode, int margin);
    bool getNextPoint(const engine::Vec2& probe, engine::Vec2& next, int mode);
    bool getNextPointByRect(const engine::Vec2& probe, const engine::Rect& rect, engine::Vec2& next);
    // After a search that found a wall: the waypoint round the wall's next corner, past the
    // one the search answered (along the wall's other side through that corner). For a
    // walker whose answered corner is where it already was and still does not see the goal.
    bool getOnwardPoint(engine::Vec2& next) const;

    virtual engine::Vec2 getm_pCurPos() const { return m_pCurPos; }
    virtual void setm_pCurPos(const engine::Vec2& point) { m_pCurPos = point; }
    virtual engine::Vec2 getm_pAnimPos() const { return m_pAnimPos; }
    virtual void setm_pAnimPos(const engine::Vec2& point) { m_pAnimPos = point; }
    virtual engine::Vec2 getm_pTempPos() const { return m_pTempPos; }
    virtual void setm_pTempPos(const engine::Vec2& point) { m_pTempPos = point; }
    virtual HTMXTiledMap* getm_pMap() const { return m_pMap; }
    virtual void setm_pMap(HTMXTiledMap* map);

    static constexpr float kStep = 32.0f;

private:
    float rayAngle_ = 0;
    float rayCos_ = 0;
    float raySin_ = 0;
    engine::Vec2 topLeft_, bottomLeft_, topRight_, bottomRight_;
    bool crossTop_ = false, crossBottom_ = false, crossLeft_ = false, crossRight_ = false;
    float distTopLeft_ = 0, distBottomLeft_ = 0, distTopRight_ = 0, distBottomRight_ = 0;
    engine::Vec2 m_pCurPos;
    engine::Vec2 m_pAnimPos;
    engine::Vec2 m_pTempPos;
    int margin_ = 20;
    bool foundWall_ = false;  // the last search ended at a wall
    HTMXTiledMap* m_pMap = nullptr;  // retained
    HTMXTiledMap::RectList candidates_;  // reused between searches
};
