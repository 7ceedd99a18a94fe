// ProgressTimer: shows part of a sprite by a percentage (0..100): loading rings, the reload
// ring over the hero, skill cool-downs.
//
// Radial: the shown part is the sector that starts at 12 o'clock (straight up from the
// midpoint) and sweeps CLOCKWISE as the percentage grows; 25 shows the upper-right quarter
// of a centred sprite. With reverse direction it sweeps counter-clockwise.
// Bar: the shown part is a rectangle that grows from the midpoint: along x where the bar
// change rate's x is 1, along y where its y is 1 (a rate of 0 keeps that axis whole).
// Midpoint (0.5, 0.5) and rate (1, 1) by default; midpoint (0, y) with rate (1, 0) is a
// bar filling from the left.
//
// The sprite is not a child: the timer draws it (its texture, frame, flip, colour,
// opacity and blend function) as triangles in the timer's own space, multiplied by the
// timer's own displayed colour and opacity. Content size = the sprite's; anchor (0.5, 0.5).
#pragma once

#include "engine/NodeRGBA.h"
#include "engine/Renderer.h"

namespace engine {

class Sprite;

enum class ProgressTimerType { Radial, Bar };

class ProgressTimer : public NodeRGBA {
public:
    static ProgressTimer* create(Sprite* sprite);

    ProgressTimer() = default;
    ~ProgressTimer() override;
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }
    void setType(ProgressTimerType type) { type_ = type; }
    ProgressTimerType getType() const { return type_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }
    // Fractions of the content size.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
    const Vec2& getBarChangeRate() const { return barChangeRate_; }

    // The shape to draw for the current state, in the timer's own space: up to
    // kMaxQuads quads; each quad is the two triangles (bl, br, tl) and (br, tr, tl), the
    // way the renderer splits quads (a triangle repeats a corner). Returns the count.
    static constexpr int kMaxQuads = 4;
    int buildQuads(Quad* out) const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    int buildRadial(Quad* out) const;
    int buildBar(Quad* out) const;
    // A point in the sprite at fractions (u, v) of its quad, with texture coordinates.
    QuadVertex vertexAt(float u, float v) const;

    Sprite* sprite_ = nullptr;  // retained
    ProgressTimerType type_ = ProgressTimerType::Radial;
    float percentage_ = 0.0f;
    bool reverse_ = false;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.0f, 1.0f};
};

} // namespace engine
