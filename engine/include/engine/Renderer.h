// Renderer: what nodes draw through. A node's draw() turns itself into textured or plain
// quads in design points (y up); the renderer batches consecutive quads that share a
// texture and blend function into one draw call and maps design points to the screen.
// The SDL backend implements it for windows and off-screen frames.
#pragma once

#include "engine/Color.h"
#include "engine/Geometry.h"

namespace engine {

class Texture2D;

struct QuadVertex {
    Vec2 position;    // design points, y up
    Color4B color;    // tint and opacity
    Vec2 texCoord;    // 0..1 in the texture, v down as in the picture
};

// Corners in the order bottom-left, bottom-right, top-left, top-right. A quad is drawn as
// the triangles (bl, br, tl) and (br, tr, tl), so shapes that are not rectangles (progress
// sweeps) go through quads too; a triangle repeats a corner.
struct Quad {
    QuadVertex bl, br, tl, tr;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Design size (the game's coordinate space) and the frame size in pixels; the design
    // area is stretched over the whole frame, each axis on its own (exact fit).
    virtual void setDesignSize(const Size& design, const Size& framePixels) = 0;

    virtual void beginFrame(const Color4B& clearColor) = 0;
    // A textured quad; texture may be null for a plain coloured quad.
    virtual void drawQuad(Texture2D* texture, const BlendFunc& blend, const Quad& quad) = 0;
    // Many quads at once (sprite batches, particles, labels).
    virtual void drawQuads(Texture2D* texture, const BlendFunc& blend, const Quad* quads, int count) = 0;
    // Limits drawing to a rectangle in design points (panels that clip their children).
    virtual void pushClip(const Rect& designRect) = 0;
    virtual void popClip() = 0;
    virtual void endFrame() = 0;

    // Drawing into a picture made by Texture2D::createRenderTarget (cached ground): it is
    // cleared to `clear`, then until endTarget() quads land in it, the design rectangle
    // `area` stretched over all its pixels (the area's top on the picture's first row).
    // The picture is sampled nearest: show it texel for pixel, on whole frame pixels.
    // False when this renderer cannot: nothing changes and the caller draws as usual.
    virtual bool beginTarget(Texture2D* target, const Rect& area, const Color4B& clear)
    {
        (void)target;
        (void)area;
        (void)clear;
        return false;
    }
    virtual void endTarget() {}
    // True while `target` still holds what was last drawn into it: false before that, and
    // after a device reset or a loss of render targets.
    virtual bool targetHolds(const Texture2D* target) const
    {
        (void)target;
        return false;
    }
    // Frame pixels per design point on each axis: the size a picture drawn into a target
    // needs to stay as sharp as drawing straight into the frame.
    virtual Vec2 pixelsPerPoint() const { return Vec2(1, 1); }
    // While drawing into a target: its area, for nodes that cull to what can show (false
    // when drawing into the frame: the window shows).
    virtual bool targetArea(Rect& area) const
    {
        (void)area;
        return false;
    }

    // Draw calls sent in the last finished frame.
    virtual int drawCallsLastFrame() const = 0;
    // Reads the last finished frame back and writes it as a PNG. False on failure.
    virtual bool saveFrameAsPng(const char* path) = 0;
};

} // namespace engine
