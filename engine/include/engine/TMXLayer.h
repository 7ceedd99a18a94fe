// TMXLayer: one tile layer of a tile map as a node. It draws its tiles as textured quads
// (one per tile, flips honoured), only those inside the window, in batches per tileset,
// without allocating. Its content size is the map's pixel size; tile (0, 0) is the
// top-left tile, so tile (c, r) covers x from c x tile width and y from
// (rows - 1 - r) x tile height in the layer's space. Tiles whose picture is wholly opaque
// are drawn with blending off while the layer is fully opaque: the look is the same and
// a software rasteriser skips reading back the pixels under the ground.
#pragma once

#include "engine/Color.h"
#include "engine/NodeRGBA.h"
#include "engine/Renderer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Dictionary;
class String;
class Texture2D;
class TMXMapInfo;
struct TMXLayerInfo;
struct TMXTilesetInfo;

class TMXLayer : public NodeRGBA {
public:
    // A layer node for layerInfo of mapInfo (both must outlive nothing: the layer copies
    // what it needs and retains the map info). Tileset pictures load through the texture
    // cache; a missing picture is logged once and its tiles are not drawn.
    static TMXLayer* create(TMXMapInfo* mapInfo, const TMXLayerInfo& layerInfo);
    ~TMXLayer() override;

    const std::string& getLayerName() const { return name_; }
    // Columns and rows.
    const Size& getLayerSize() const { return layerSize_; }
    const Size& getMapTileSize() const { return tileSize_; }

    // The gid at a tile coordinate without flip flags (0: empty or outside the layer);
    // flags, when given, receives the flags (tmx::Flipped...).
    uint32_t tileGIDAt(const Vec2& tileCoord, uint32_t* flags = nullptr) const;
    // Sets a tile (gid with optional flags in its top bits; 0 clears). Outside: ignored.
    void setTileGID(uint32_t gid, const Vec2& tileCoord);
    void removeTileAt(const Vec2& tileCoord) { setTileGID(0, tileCoord); }
    // Lower-left corner of a tile in the layer's space.
    Vec2 positionAt(const Vec2& tileCoord) const;

    Dictionary* getProperties() const { return properties_; }
    // A layer property; the empty String when missing.
    String* propertyNamed(std::string_view name) const;

    // Tiles drawn by the last draw() (after culling), for tests and benchmarks.
    int getTilesDrawnLastFrame() const { return tilesDrawn_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    TMXLayer() = default;
    bool initWithInfo(TMXMapInfo* mapInfo, const TMXLayerInfo& layerInfo);
    void flush(Renderer& renderer, Texture2D* texture, const BlendFunc& blend);

    struct Tileset {
        const TMXTilesetInfo* info = nullptr;
        Texture2D* texture = nullptr;  // retained; null when the picture is missing
        // Per local tile id: its picture and the texels around it that filtering reaches
        // are all opaque. Ids past the end are treated as transparent.
        std::vector<bool> opaqueTiles;
        bool isOpaque(uint32_t id) const;
    };
    void findOpaqueTiles(Tileset& tileset) const;
    // The tileset of this layer that draws id (no flags); hint is tried first.
    const Tileset* tilesetFor(uint32_t id, const Tileset* hint) const;
    // Quads are sent in chunks of this many, from a fixed buffer.
    static constexpr int ChunkSize = 512;

    TMXMapInfo* mapInfo_ = nullptr;  // retained (owns the tileset infos)
    std::string name_;
    Size layerSize_;
    Size tileSize_;
    std::vector<uint32_t> tiles_;
    std::vector<Tileset> tilesets_;
    Dictionary* properties_ = nullptr;
    Quad chunk_[ChunkSize];
    int chunkCount_ = 0;
    int tilesDrawn_ = 0;
    // The largest tileset tile, in map tiles beyond one: how far culling must look.
    int overhangColumns_ = 0;
    int overhangRows_ = 0;
};

} // namespace engine
