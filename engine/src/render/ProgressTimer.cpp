/*
 * Shows part of a sprite according to a percentage, either as a bar or as a clockwise or mirrored
 * sweep around a midpoint. The builders work in a unit square laid over the sprite, and vertexAt
 * turns its points into positions and texture coordinates. buildQuads picks the builder by type
 * and colours the result, and draw moves it by the node's transform and submits it with the
 * sprite's texture and blend function. The sprite is retained but only serves as a source; without
 * one nothing is drawn.
 */
#include "engine/ProgressTimer.h"

#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

Vec2 lerp(const Vec2& a, const Vec2& b, float t)
{
    return Vec2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
}

uint8_t multiply(uint8_t a, uint8_t b)
{
    // Rounds down, and 255 is neutral: 200 with 255 stays 200.
    return static_cast<uint8_t>(a * b / 255);
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    ProgressTimer* timer = new (std::nothrow) ProgressTimer();
    if (timer && timer->initWithSprite(sprite)) {
        timer->autorelease();
        return timer;
    }
    delete timer;
    return nullptr;
}

ProgressTimer::~ProgressTimer()
{
    safeRelease(sprite_);
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (!NodeRGBA::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    percentage_ = 0.0f;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    retainAssign(sprite_, sprite);
    // The timer takes the sprite's size at this moment; a null sprite gives an empty size.
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage)
{
    // The builders rely on this range: a bar share above 1 would reach outside the sprite.
    percentage_ = std::min(100.0f, std::max(0.0f, percentage));
}

void ProgressTimer::setMidpoint(const Vec2& midpoint)
{
    midpoint_ = Vec2(std::min(1.0f, std::max(0.0f, midpoint.x)), std::min(1.0f, std::max(0.0f, midpoint.y)));
}

QuadVertex ProgressTimer::vertexAt(float u, float v) const
{
    const Quad& q = sprite_->getLocalQuad();
    QuadVertex out;
    // Blends along the bottom and top edges by u, then between them by v, so (0, 0) is the bottom
    // left corner and (1, 1) the top right. Texture coordinates use the same weights, which keeps
    // the picture in place while it is cut. Needs a sprite; buildQuads checks for one first.
    out.position = lerp(lerp(q.bl.position, q.br.position, u), lerp(q.tl.position, q.tr.position, u), v);
    out.texCoord = lerp(lerp(q.bl.texCoord, q.br.texCoord, u), lerp(q.tl.texCoord, q.tr.texCoord, u), v);
    return out;
}

int ProgressTimer::buildBar(Quad* out) const
{
    const float alpha = percentage_ / 100.0f;
    // A rate of 1 lets an axis grow with the percentage, and 0 keeps it at full size. With rate
    // (1, 0) at 25 percent, grow is (0.25, 1); a midpoint x of 0.5 then gives u from 0.375 to
    // 0.625, a strip widening from the middle.
    const Vec2 grow(1.0f - barChangeRate_.x + alpha * barChangeRate_.x,
                    1.0f - barChangeRate_.y + alpha * barChangeRate_.y);
    const float minU = midpoint_.x * (1.0f - grow.x), maxU = midpoint_.x + (1.0f - midpoint_.x) * grow.x;
    const float minV = midpoint_.y * (1.0f - grow.y), maxV = midpoint_.y + (1.0f - midpoint_.y) * grow.y;
    if (maxU <= minU || maxV <= minV) return 0;
    out[0].bl = vertexAt(minU, minV);
    out[0].br = vertexAt(maxU, minV);
    out[0].tl = vertexAt(minU, maxV);
    out[0].tr = vertexAt(maxU, maxV);
    return 1;
}

int ProgressTimer::buildRadial(Quad* out) const
{
    if (percentage_ <= 0.0f) return 0;
    // A full sweep would bring the end ray back onto the start, so the whole sprite is emitted as
    // one quad.
    if (percentage_ >= 100.0f) {
        out[0].bl = vertexAt(0, 0);
        out[0].br = vertexAt(1, 0);
        out[0].tl = vertexAt(0, 1);
        out[0].tr = vertexAt(1, 1);
        return 1;
    }
    // Work clockwise in (u, v); the reverse direction mirrors u.
    const float mu = reverse_ ? 1.0f - midpoint_.x : midpoint_.x, mv = midpoint_.y;
    const float angle = percentage_ / 100.0f * kTwoPi;
    // At most six entries are used: the start, four corners and the end point. That makes no more
    // than three quads.
    Vec2 fan[7];
    int n = 0;
    fan[n++] = Vec2(mu, 1.0f);  // 12 o'clock
    const Vec2 corners[4] = {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)};  // clockwise from the top
    for (const Vec2& c : corners) {
        // Passing x before y measures the angle from up instead of from the right. Around a
        // centred midpoint the corners lie at 45, 135, 225 and 315 degrees, so 30 percent, or 108
        // degrees, takes in only the first.
        float a = std::atan2(c.x - mu, c.y - mv);  // clockwise from up
        if (a < 0) a += kTwoPi;
        if (a < angle) fan[n++] = c;
    }
    const float dx = std::sin(angle), dy = std::cos(angle);
    // Finds how far the end ray travels to the nearest edge. Directions almost parallel to an edge
    // are left out to avoid dividing by nearly zero; sine and cosine are never both that small, so
    // t is always replaced. At 108 degrees from the centre the right edge is nearest, with t about
    // 0.526 and the end at about (1, 0.34).
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1.0f - mu) / dx);
    if (dx < -1e-6f) t = std::min(t, -mu / dx);
    if (dy > 1e-6f) t = std::min(t, (1.0f - mv) / dy);
    if (dy < -1e-6f) t = std::min(t, -mv / dy);
    // Limits the point to the square, since rounding could push it slightly outside.
    fan[n++] = Vec2(std::min(1.0f, std::max(0.0f, mu + t * dx)), std::min(1.0f, std::max(0.0f, mv + t * dy)));

    // Undoes the mirroring of u, so the sweep runs the other way on the real sprite.
    auto vertex = [&](const Vec2& p) { return vertexAt(reverse_ ? 1.0f - p.x : p.x, p.y); };
    const QuadVertex centre = vertex(Vec2(mu, mv));
    // Triangles (fan[i], fan[i+1], centre), two per quad.
    int quads = 0;
    for (int i = 0; i + 1 < n; i += 2) {
        Quad& q = out[quads++];
        q.bl = vertex(fan[i]);
        q.br = vertex(fan[i + 1]);
        q.tl = centre;
        // With no further fan point the quad's last corner falls on the centre, and its second
        // triangle has no area.
        q.tr = i + 2 < n ? vertex(fan[i + 2]) : centre;
    }
    return quads;
}

int ProgressTimer::buildQuads(Quad* out) const
{
    if (!sprite_) return 0;
    const Rect& rect = sprite_->getTextureRect();
    if (rect.size.width <= 0 || rect.size.height <= 0) return 0;
    const int count = type_ == ProgressTimerType::Radial ? buildRadial(out) : buildBar(out);
    // The sprite's own look, times the timer's displayed colour and opacity.
    const Color4B s = sprite_->getDrawColor();
    const uint8_t opacity = getDisplayedOpacity();
    const Color3B& tint = getDisplayedColor();
    Color4B color(multiply(s.r, tint.r), multiply(s.g, tint.g), multiply(s.b, tint.b), multiply(s.a, opacity));
    // When the sprite's opacity also scales its colour, the timer's opacity must fade red, green
    // and blue too: 200 at opacity 128 becomes 100.
    if (sprite_->isOpacityModifyRGB()) {
        color.r = multiply(color.r, opacity);
        color.g = multiply(color.g, opacity);
        color.b = multiply(color.b, opacity);
    }
    for (int i = 0; i < count; ++i) out[i].bl.color = out[i].br.color = out[i].tl.color = out[i].tr.color = color;
    return count;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& m)
{
    Quad quads[kMaxQuads];
    const int count = buildQuads(quads);
    for (int i = 0; i < count; ++i) {
        Quad& q = quads[i];
        q.bl.position = m.apply(q.bl.position);
        q.br.position = m.apply(q.br.position);
        q.tl.position = m.apply(q.tl.position);
        q.tr.position = m.apply(q.tr.position);
    }
    // A count above zero also means sprite_ is set, because buildQuads returns 0 without it.
    if (count > 0) renderer.drawQuads(sprite_->getTexture(), sprite_->getBlendFunc(), quads, count);
}

} // namespace engine
