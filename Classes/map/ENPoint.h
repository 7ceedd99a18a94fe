// ENPoint: a reference-counted pair of floats, ordered by x * 10000 + y: the key order of
// the map's per-tile wall index.
#pragma once

#include "engine/Ref.h"

class ENPoint : public engine::Ref {
public:
    static ENPoint* create(float x, float y);
    ENPoint() = default;
    ENPoint(float px, float py) : x(px), y(py) {}

    void setPoint(float px, float py)
    {
        x = px;
        y = py;
    }
    bool equals(const ENPoint& other) const { return x == other.x && y == other.y; }
    bool operator<(const ENPoint& other) const { return x * 10000.0f + y < other.x * 10000.0f + other.y; }
    // A new autoreleased copy.
    ENPoint* copyWithZone() const;

    float x = 0;
    float y = 0;
};
