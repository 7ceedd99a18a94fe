/*
 * Marches a probe straight from start to goal and turns the first wall edge it meets into a detour
 * point. findPath stores the endpoints and heading in member fields, getNextPoint fetches the
 * walls near the line so far, and getNextPointByRect tests each one, leaving its corners,
 * distances and crossed edge in the fields. getOnwardPoint reads those same fields, so it must be
 * called before another search or rectangle test overwrites them.
 */
#include "map/RayAlgorithm.h"

#include <cmath>

RayAlgorithm::RayAlgorithm(HTMXTiledMap* map)
{
    // Goes through the setter so that the map is retained, matching the release in the destructor.
    setm_pMap(map);
    candidates_.reserve(16);
}

RayAlgorithm::~RayAlgorithm()
{
    engine::safeRelease(m_pMap);
}

void RayAlgorithm::setm_pMap(HTMXTiledMap* map)
{
    engine::retainAssign(m_pMap, map);
}

int RayAlgorithm::findPath(const engine::Vec2& start, const engine::Vec2& goal, engine::Vec2& next, int mode, int margin)
{
    margin_ = margin;
    m_pCurPos = start;
    m_pAnimPos = goal;
    m_pTempPos = start;
    rayAngle_ = (goal - m_pTempPos).getAngle();
    rayCos_ = std::cos(rayAngle_);
    raySin_ = std::sin(rayAngle_);
    foundWall_ = false;
    while (true) {
        // The box around the goal reaches one full step each way, so a probe heading straight for
        // the goal cannot step over it.
        if (std::fabs(goal.x - m_pTempPos.x) <= kStep && std::fabs(goal.y - m_pTempPos.y) <= kStep) {
            next = goal;
            return 0;
        }
        m_pTempPos += engine::Vec2(rayCos_, raySin_) * kStep;
        if (getNextPoint(m_pTempPos, next, mode)) {
            foundWall_ = true;
            return 1;
        }
    }
}

bool RayAlgorithm::getNextPoint(const engine::Vec2& probe, engine::Vec2& next, int mode)
{
    if (!m_pMap) return false;
    // The query spans from the start to the probe, not just the last step, so a thin wall lying
    // between two probe positions is still met.
    if (mode == 0) m_pMap->getFromPointToPointCollides_People(m_pCurPos, probe, candidates_);
    else if (mode == 1) m_pMap->getFromPointToPointCollides_Bullet(m_pCurPos, probe, candidates_);
    else return false;
    for (const engine::Rect& rect : candidates_)
        if (getNextPointByRect(probe, rect, next)) return true;
    return false;
}

bool RayAlgorithm::getNextPointByRect(const engine::Vec2& probe, const engine::Rect& rect, engine::Vec2& next)
{
    const float m = static_cast<float>(margin_);
    const engine::Vec2& goal = m_pAnimPos;
    topLeft_ = engine::Vec2(rect.getMinX(), rect.getMaxY());
    bottomLeft_ = engine::Vec2(rect.getMinX(), rect.getMinY());
    topRight_ = engine::Vec2(rect.getMaxX(), rect.getMaxY());
    bottomRight_ = engine::Vec2(rect.getMaxX(), rect.getMinY());
    distTopLeft_ = goal.distance(topLeft_);
    distBottomLeft_ = goal.distance(bottomLeft_);
    distTopRight_ = goal.distance(topRight_);
    distBottomRight_ = goal.distance(bottomRight_);
    // At most one flag ends up true: a line crossing two edges counts for the first in the order
    // top, bottom, left, right. getOnwardPoint relies on the same flags.
    crossTop_ = engine::segmentsIntersect(m_pCurPos, probe, topLeft_, topRight_);
    crossBottom_ = !crossTop_ && engine::segmentsIntersect(m_pCurPos, probe, bottomLeft_, bottomRight_);
    crossLeft_ = !crossTop_ && !crossBottom_ && engine::segmentsIntersect(m_pCurPos, probe, topLeft_, bottomLeft_);
    crossRight_ = !crossTop_ && !crossBottom_ && !crossLeft_ &&
                  engine::segmentsIntersect(m_pCurPos, probe, topRight_, bottomRight_);

    const engine::Vec2 outTopLeft(topLeft_.x - m, topLeft_.y + m);
    const engine::Vec2 outBottomLeft(bottomLeft_.x - m, bottomLeft_.y - m);
    const engine::Vec2 outTopRight(topRight_.x + m, topRight_.y + m);
    const engine::Vec2 outBottomRight(bottomRight_.x + m, bottomRight_.y - m);
    // Example with margin 20: from (120,0) to (120,300), a wall spanning (100,100) to (200,150) is
    // crossed at its bottom. The goal is about 201 from the bottom left corner and 215 from the
    // bottom right, so next is (80,80). Equal distances pick the right or bottom end.
    if (crossTop_) next = distTopRight_ > distTopLeft_ ? outTopLeft : outTopRight;
    else if (crossBottom_) next = distBottomRight_ > distBottomLeft_ ? outBottomLeft : outBottomRight;
    else if (crossLeft_) next = distBottomLeft_ > distTopLeft_ ? outTopLeft : outBottomLeft;
    else if (crossRight_) next = distBottomRight_ > distTopRight_ ? outTopRight : outBottomRight;
    else return false;
    return true;
}

// In the example above, where the search answered (80,80), this gives (80,170), the outer top left
// corner.
bool RayAlgorithm::getOnwardPoint(engine::Vec2& next) const
{
    if (!foundWall_) return false;  // the corner fields may be of an older search
    const float m = static_cast<float>(margin_);
    const engine::Vec2 outTopLeft(topLeft_.x - m, topLeft_.y + m);
    const engine::Vec2 outBottomLeft(bottomLeft_.x - m, bottomLeft_.y - m);
    const engine::Vec2 outTopRight(topRight_.x + m, topRight_.y + m);
    const engine::Vec2 outBottomRight(bottomRight_.x + m, bottomRight_.y - m);
    // The same choice of end as getNextPointByRect, then on along the other edge of that end.
    if (crossTop_) next = distTopRight_ > distTopLeft_ ? outBottomLeft : outBottomRight;
    else if (crossBottom_) next = distBottomRight_ > distBottomLeft_ ? outTopLeft : outTopRight;
    else if (crossLeft_) next = distBottomLeft_ > distTopLeft_ ? outTopRight : outBottomRight;
    else if (crossRight_) next = distBottomRight_ > distTopRight_ ? outTopLeft : outBottomLeft;
    else return false;
    return true;
}
