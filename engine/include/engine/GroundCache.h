// GroundCache: a node for what never moves or animates and draws under everything that
// moves (a map's ground tiles and flat decorations). With a renderer that draws into
// pictures, its children are drawn once into opaque chunk pictures and each frame shows
// the chunks in view as one opaque quad each: one screen of unblended pixels instead of
// the tiles plus every blended decoration. Without (test and capture renderers) the
// children draw as usual. The cached area is the node's content size, cleared to the
// frame's black first, so what the children leave uncovered shows black as over the
// cleared frame; nothing drawn before this node may show through it.
// A chunk is drawn when it first comes into view and again after a device reset; its
// picture has the frame's pixels per point, so the look is that of the children drawn
// straight into the frame. An area beyond kMaxCachedPixels is not cached.
#pragma once

#include "engine/Node.h"

#include <vector>

namespace engine {

class Texture2D;

class GroundCache : public Node {
public:
    // A chunk's side in frame pixels (points at one pixel a point), within every device's
    // largest texture once the pixel round it is added.
    static constexpr int kChunkPixels = 1024;
    static constexpr long long kMaxCachedPixels = 4096LL * 4096;  // all chunks' pixels at most

    // A cache of `area` points (its content size), autoreleased.
    static GroundCache* create(const Size& area);
    ~GroundCache() override;

    // The children changed: every chunk is drawn again when next in view.
    void invalidate();

    // Chunks shown and chunks drawn into in the last visit (0 and 0 when the children drew
    // as usual), for tests and benchmarks.
    int chunksShownLastFrame() const { return chunksShown_; }
    int chunksDrawnLastFrame() const { return chunksDrawn_; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    GroundCache() = default;

    struct Chunk {
        Rect area;         // points of the cache it shows
        Rect pictureArea;  // points drawn into its picture: the area and a pixel round it
        Texture2D* picture = nullptr;  // retained render target
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // the area within the picture (v0 at the top)
    };
    // Chunks for `pixelsPerPoint`; false when the area is empty or too large to cache.
    bool layOut(const Vec2& pixelsPerPoint);
    void dropChunks();
    bool drawChunks(Renderer& renderer, const AffineTransform& nodeToWorld);
    bool drawInto(Renderer& renderer, const Chunk& chunk);

    std::vector<Chunk> chunks_;
    Vec2 laidOutFor_;  // pixels per point the chunks were made for (0: none yet)
    bool tooLarge_ = false;
    int chunksShown_ = 0;
    int chunksDrawn_ = 0;
};

} // namespace engine
