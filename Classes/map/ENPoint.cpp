/*
 * Hands out autoreleased points, so a caller that keeps one must retain it.
 */
#include "map/ENPoint.h"

ENPoint* ENPoint::create(float x, float y)
{
    ENPoint* point = new ENPoint(x, y);
    point->autorelease();
    return point;
}

ENPoint* ENPoint::copyWithZone() const
{
    return create(x, y);
}
