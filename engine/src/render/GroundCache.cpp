/*
 * Draws its children into offscreen pictures, one per chunk of its area, and then shows those
 * pictures as quads instead of visiting the children again. visit tries drawChunks first and falls
 * back to the ordinary Node::visit whenever that returns false. layOut splits the area for the
 * current pixel scale, and drawInto fills a chunk once it is in view and the renderer does not
 * hold its picture. A filled chunk keeps its look until the renderer loses it, the scale changes
 * or invalidate drops it, so changes to the children need an invalidate to show.
 */
#include "engine/GroundCache.h"

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine {

namespace {

// Source times one, destination times zero: a chunk replaces whatever was behind it.
constexpr BlendFunc kOpaque{blend::ONE, blend::ZERO};
const Color4B kFrameClear(0, 0, 0, 255);  // what the director clears each frame to

} // namespace

GroundCache* GroundCache::create(const Size& area)
{
    GroundCache* cache = new (std::nothrow) GroundCache();
    if (!cache || !cache->init()) {
        delete cache;
        return nullptr;
    }
    cache->setContentSize(area);
    cache->autorelease();
    return cache;
}

GroundCache::~GroundCache()
{
    dropChunks();
}

void GroundCache::dropChunks()
{
    for (Chunk& chunk : chunks_) safeRelease(chunk.picture);
    chunks_.clear();
    // Clearing the remembered scale makes the next layOut with a real scale build the grid anew.
    laidOutFor_ = Vec2();
    tooLarge_ = false;
}

void GroundCache::invalidate()
{
    dropChunks();
}

bool GroundCache::layOut(const Vec2& pixelsPerPoint)
{
    // An unchanged scale repeats the earlier answer, failure included, so a ground that is too
    // large or could not get its pictures is not attempted again every frame.
    if (pixelsPerPoint.x == laidOutFor_.x && pixelsPerPoint.y == laidOutFor_.y) return !tooLarge_ && !chunks_.empty();
    dropChunks();
    laidOutFor_ = pixelsPerPoint;
    const Size area = getContentSize();
    const float sx = pixelsPerPoint.x, sy = pixelsPerPoint.y;
    // Written as a negated test so that NaN is turned away as well as zero and negative values.
    if (!(area.width > 0 && area.height > 0 && sx > 0 && sy > 0)) return false;
    const double pixels = static_cast<double>(area.width) * sx * area.height * sy;
    if (!(pixels <= static_cast<double>(kMaxCachedPixels))) {
        tooLarge_ = true;
        return false;
    }
    // Chunks have a fixed size in pixels, so their size in points shrinks as the scale grows: at 2
    // pixels per point a chunk covers half as many points as at 1.
    const float chunkWidth = kChunkPixels / sx, chunkHeight = kChunkPixels / sy;
    // Rounding up adds a column for the remainder, and the std::min below trims that last one to
    // the area's edge.
    const int columns = static_cast<int>(std::ceil(area.width / chunkWidth));
    const int rows = static_cast<int>(std::ceil(area.height / chunkHeight));
    chunks_.reserve(static_cast<std::size_t>(columns) * rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            Chunk chunk;
            const float x0 = static_cast<float>(column) * chunkWidth, y0 = static_cast<float>(row) * chunkHeight;
            const float x1 = std::min(area.width, x0 + chunkWidth), y1 = std::min(area.height, y0 + chunkHeight);
            chunk.area = Rect(x0, y0, x1 - x0, y1 - y0);
            // Whole pixels of the frame's grid, and one more round the chunk: filtering
            // near its edge then reads the neighbour's real pixels, so no seam shows.
            const float px0 = std::floor(x0 * sx) - 1, px1 = std::ceil(x1 * sx) + 1;
            const float py0 = std::floor(y0 * sy) - 1, py1 = std::ceil(y1 * sy) + 1;
            const float width = px1 - px0, height = py1 - py0;
            chunk.pictureArea = Rect(px0 / sx, py0 / sy, width / sx, height / sy);
            // The texture coordinates cut the extra border off again. A chunk over pixels 0 to
            // 100.5 gets px0 = -1 and px1 = 102, a width of 103, and so u0 = 1/103 and u1 =
            // 101.5/103.
            chunk.u0 = (x0 * sx - px0) / width;
            chunk.u1 = (x1 * sx - px0) / width;
            // v counts down from the picture's top while y counts up, so the upper edge y1 gives
            // the smaller value v0.
            chunk.v0 = (py1 - y1 * sy) / height;
            chunk.v1 = (py1 - y0 * sy) / height;
            chunk.picture = Texture2D::createRenderTarget(static_cast<int>(width), static_cast<int>(height));
            if (!chunk.picture) {
                // dropChunks releases the pictures made so far but also clears the scale and the
                // flag, so both are set again afterwards to remember the failure.
                dropChunks();
                laidOutFor_ = pixelsPerPoint;
                tooLarge_ = true;
                return false;
            }
            // This reference is the one dropChunks gives back.
            chunk.picture->retain();
            chunks_.push_back(chunk);
        }
    }
    return true;
}

bool GroundCache::drawInto(Renderer& renderer, const Chunk& chunk)
{
    if (!renderer.beginTarget(chunk.picture, chunk.pictureArea, kFrameClear)) return false;
    // The cache's own space is the target's design space.
    const std::vector<Node*>& children = getChildren();
    // The size is read again on each pass, so the loop stays in range if a visit changes the list
    // of children.
    for (std::size_t i = 0; i < children.size(); ++i)
        if (Node* child = children[i]) child->visit(renderer, AffineTransform::identity());
    renderer.endTarget();
    return true;
}

bool GroundCache::drawChunks(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    Rect inside;
    // Inside another target, or turned: draw as usual.
    if (renderer.targetArea(inside) || nodeToWorld.b != 0 || nodeToWorld.c != 0) return false;
    const Vec2 frameScale = renderer.pixelsPerPoint();
    // A mirrored node has a negative a or d; only the magnitude matters for the pixel density.
    if (!layOut(Vec2(frameScale.x * std::fabs(nodeToWorld.a), frameScale.y * std::fabs(nodeToWorld.d)))) return false;

    const Size window = Director::getInstance()->getWinSize();
    const Rect view(0, 0, window.width, window.height);
    // All missing pictures are filled before the first quad is shown. A failure here can then
    // still return false without anything on screen that the fallback would draw over.
    for (const Chunk& chunk : chunks_) {
        if (!nodeToWorld.apply(chunk.area).intersectsRect(view) || renderer.targetHolds(chunk.picture)) continue;
        if (!drawInto(renderer, chunk)) return false;
        ++chunksDrawn_;
    }
    // The pictures' pixels on whole frame pixels: each shows texel for pixel, as crisp as
    // the children drawn at a whole-pixel scroll (at most half a pixel from where a scroll
    // between pixels would put them), and the renderer may sample them nearest.
    const Vec2 origin = nodeToWorld.apply(Vec2(0, 0));
    // For example, an origin at 10.3 points with 2 pixels per point lies at pixel 20.6; it rounds
    // to 21, which is 10.5 points, so the shift is 0.2.
    const Vec2 snap((std::round(origin.x * frameScale.x) / frameScale.x) - origin.x,
                    (std::round(origin.y * frameScale.y) / frameScale.y) - origin.y);
    const AffineTransform shown = AffineTransform::identity().translated(snap.x, snap.y).after(nodeToWorld);
    for (const Chunk& chunk : chunks_) {
        // Same test, with the unshifted transform, as in the filling loop, so a chunk shown here
        // has been through the check for its picture.
        if (!nodeToWorld.apply(chunk.area).intersectsRect(view)) continue;
        const Rect& a = chunk.area;
        Quad quad;
        quad.bl.position = shown.apply(Vec2(a.getMinX(), a.getMinY()));
        quad.br.position = shown.apply(Vec2(a.getMaxX(), a.getMinY()));
        quad.tl.position = shown.apply(Vec2(a.getMinX(), a.getMaxY()));
        quad.tr.position = shown.apply(Vec2(a.getMaxX(), a.getMaxY()));
        quad.bl.color = quad.br.color = quad.tl.color = quad.tr.color = Color4B(255, 255, 255, 255);
        quad.bl.texCoord = Vec2(chunk.u0, chunk.v1);
        quad.br.texCoord = Vec2(chunk.u1, chunk.v1);
        quad.tl.texCoord = Vec2(chunk.u0, chunk.v0);
        quad.tr.texCoord = Vec2(chunk.u1, chunk.v0);
        renderer.drawQuad(chunk.picture, kOpaque, quad);
        ++chunksShown_;
    }
    return true;
}

void GroundCache::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    chunksShown_ = 0;
    chunksDrawn_ = 0;
    if (!isVisible()) return;
    const AffineTransform nodeToWorld = parentToWorld.after(nodeToParentTransform());
    if (drawChunks(renderer, nodeToWorld)) return;
    // drawChunks may have counted some chunks before it failed; the fallback shows none, so the
    // counts return to zero.
    chunksShown_ = 0;
    chunksDrawn_ = 0;
    Node::visit(renderer, parentToWorld);
}

} // namespace engine
