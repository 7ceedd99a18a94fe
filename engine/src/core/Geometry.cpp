/*
 * Does the arithmetic for vectors, rectangles, 2D affine transforms and the crossing of lines. A
 * transform maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty), and the composing and inverting
 * formulas depend on that layout.
 */
#include "engine/Geometry.h"

#include <algorithm>

namespace engine {

Vec2 Vec2::getNormalized() const
{
    float len = length();
    // A zero vector has no direction, and dividing by its length would give NaN.
    if (len == 0.0f) return {};
    return {x / len, y / len};
}

bool Rect::containsPoint(const Vec2& p) const
{
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& o) const
{
    // Touching edges count as intersecting: x ranges 0 to 10 and 10 to 20 meet at 10.
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() ||
             getMaxY() < o.getMinY() || o.getMaxY() < getMinY());
}

Rect Rect::unionWithRect(const Rect& o) const
{
    float minX = std::min(getMinX(), o.getMinX());
    float minY = std::min(getMinY(), o.getMinY());
    float maxX = std::max(getMaxX(), o.getMaxX());
    float maxY = std::max(getMaxY(), o.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect AffineTransform::apply(const Rect& r) const
{
    // Any corner can become an extreme after rotation or a negative scale, so all four are mapped.
    // The result is the upright box around them and can be larger than the rotated shape.
    Vec2 p1 = apply(Vec2(r.getMinX(), r.getMinY()));
    Vec2 p2 = apply(Vec2(r.getMaxX(), r.getMinY()));
    Vec2 p3 = apply(Vec2(r.getMinX(), r.getMaxY()));
    Vec2 p4 = apply(Vec2(r.getMaxX(), r.getMaxY()));
    float minX = std::min({p1.x, p2.x, p3.x, p4.x});
    float maxX = std::max({p1.x, p2.x, p3.x, p4.x});
    float minY = std::min({p1.y, p2.y, p3.y, p4.y});
    float maxY = std::max({p1.y, p2.y, p3.y, p4.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

// Builds the transform that applies t1 first and this one second.
AffineTransform AffineTransform::after(const AffineTransform& t1) const
{
    const AffineTransform& t2 = *this;
    return make(t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d,
                t1.c * t2.a + t1.d * t2.c, t1.c * t2.b + t1.d * t2.d,
                t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty);
}

AffineTransform AffineTransform::inverted() const
{
    float det = a * d - b * c;
    // A zero determinant means the plane was flattened and cannot be restored; the caller gets
    // identity with no sign of the failure.
    if (det == 0.0f) return identity();
    float inv = 1.0f / det;
    return make(inv * d, -inv * b, -inv * c, inv * a,
                inv * (c * ty - d * tx), inv * (b * tx - a * ty));
}

AffineTransform AffineTransform::translated(float x, float y) const
{
    // The offset is measured in this transform's own axes: with a scale of 2, moving by 3 adds 6
    // to tx.
    return make(a, b, c, d, tx + a * x + c * y, ty + b * x + d * y);
}

AffineTransform AffineTransform::rotated(float radians) const
{
    float s = std::sin(radians);
    float co = std::cos(radians);
    return make(a * co + c * s, b * co + d * s, c * co - a * s, d * co - b * s, tx, ty);
}

AffineTransform AffineTransform::scaled(float sx, float sy) const
{
    return make(a * sx, b * sx, c * sy, d * sy, tx, ty);
}

namespace {

// Solves a + s*(b-a) = c + t*(d-c). Returns false for parallel or collinear lines.
bool lineParameters(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, float& s, float& t)
{
    Vec2 r = b - a;
    Vec2 q = d - c;
    float denom = q.y * r.x - q.x * r.y;
    if (denom == 0.0f) return false;
    Vec2 ac = a - c;
    // For a=(0,0), b=(4,0), c=(1,-1), d=(1,1), denom is 8, s is 2/8 = 0.25 and t is 4/8 = 0.5,
    // which is the point (1,0).
    s = (q.x * ac.y - q.y * ac.x) / denom;
    t = (r.x * ac.y - r.y * ac.x) / denom;
    return true;
}

} // namespace

bool segmentsIntersect(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d)
{
    float s = 0, t = 0;
    if (!lineParameters(a, b, c, d, s, t)) return false;
    // Both parameters must lie in 0 to 1, ends included, so segments that meet at an endpoint
    // intersect.
    return s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f;
}

Vec2 lineIntersectPoint(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d)
{
    float s = 0, t = 0;
    if (!lineParameters(a, b, c, d, s, t)) return {};
    return {a.x + s * (b.x - a.x), a.y + s * (b.y - a.y)};
}

} // namespace engine
