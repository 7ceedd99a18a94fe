/*
 * Builds one drawable tile layer from parsed map data and draws the part of it that can be seen.
 * Initialisation takes the tile grid, finds the tilesets its tiles use, loads their pictures and
 * notes which tiles are fully opaque and how far large tiles reach beyond their cell. Drawing
 * relies on these notes: the reach widens the range of cells, and the opaque flags choose the
 * blend. Quads gather in one chunk, which is sent off when it is full or when the texture or blend
 * changes. Later tile edits are limited to the tilesets found at initialisation.
 */
#include "engine/TMXLayer.h"

#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "engine/TMXMapInfo.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <utility>

namespace engine {

namespace {

// An opaque tile replaces what lies under it.
constexpr BlendFunc kOpaqueTile{blend::ONE, blend::ZERO};

// Multiplies two values on a 0 to 255 scale and rounds to the nearest. 255 leaves the other value
// unchanged; 128 by 128 gives (16384 + 127) / 255 = 64.
uint8_t scaled(uint8_t value, uint8_t by)
{
    return static_cast<uint8_t>((value * by + 127) / 255);
}

// Rounds down, not towards zero: -5 with a step of 32 lies in cell -1, where a plain cast would
// say 0. The clamp to half the int range leaves callers room to add or subtract row counts without
// overflow.
int floorDiv(float value, float step)
{
    float q = std::floor(value / step);
    if (q < static_cast<float>(INT_MIN / 2)) return INT_MIN / 2;
    if (q > static_cast<float>(INT_MAX / 2)) return INT_MAX / 2;
    return static_cast<int>(q);
}

// How many cells of side `cell` a length covers, at most `limit` (the layer's side): a
// file's tile offset may be any number (1e28), which no int holds.
int cellsReached(float length, float cell, int limit)
{
    // A length of 48 over cells of 32 is 1.5 and counts as 2. The negated comparison sends NaN to
    // 1 along with everything below 1, and the limit is tested before the cast to int.
    const double cells = std::ceil(static_cast<double>(length) / cell);
    return !(cells >= 1.0) ? 1 : cells >= limit ? limit : static_cast<int>(cells);
}

} // namespace

TMXLayer* TMXLayer::create(TMXMapInfo* mapInfo, const TMXLayerInfo& layerInfo)
{
    TMXLayer* layer = new (std::nothrow) TMXLayer();
    // A layer whose initialisation fails is deleted directly, since it has not been handed to the
    // autorelease pool; the destructor copes with whatever was set by then.
    if (layer && layer->initWithInfo(mapInfo, layerInfo)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

TMXLayer::~TMXLayer()
{
    for (Tileset& tileset : tilesets_) safeRelease(tileset.texture);
    safeRelease(properties_);
    safeRelease(mapInfo_);
}

bool TMXLayer::initWithInfo(TMXMapInfo* mapInfo, const TMXLayerInfo& layerInfo)
{
    if (!mapInfo || !Node::init()) return false;
    // The layer keeps the map info alive because each entry in tilesets_ holds a plain pointer to
    // a tileset owned by it.
    retainAssign(mapInfo_, mapInfo);
    retainAssign(properties_, layerInfo.properties);
    name_ = layerInfo.name;
    layerSize_ = Size(static_cast<float>(layerInfo.columns), static_cast<float>(layerInfo.rows));
    tileSize_ = mapInfo->getTileSize();
    tiles_ = layerInfo.tiles;
    setContentSize(Size(layerSize_.width * tileSize_.width, layerSize_.height * tileSize_.height));
    // TMX offsets point down; the node's space points up.
    setPosition(Vec2(layerInfo.offset.x, -layerInfo.offset.y));
    setVisible(layerInfo.visible);
    setOpacity(layerInfo.opacity);

    // Every tileset this layer uses, with its picture: one pass over the tiles.
    const auto& all = mapInfo->getTilesets();
    std::vector<bool> used(all.size(), false);
    const TMXTilesetInfo* last = nullptr;
    for (uint32_t gid : tiles_) {
        if ((gid & tmx::GidMask) == 0) continue;
        const TMXTilesetInfo* owner = mapInfo->tilesetForGID(gid);
        // Runs of tiles from the same tileset skip the search below. A gid that belongs to no
        // tileset is passed over.
        if (!owner || owner == last) continue;
        last = owner;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].get() == owner) used[i] = true;
    }
    // Walking the map's list in its own order keeps tilesets_ sorted by first gid, which
    // tilesetFor() depends on.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!used[i]) continue;
        const auto& info = all[i];
        Tileset tileset;
        tileset.info = info.get();
        if (!info->imageSource.empty()) {
            tileset.texture = TextureCache::getInstance()->addImage(info->imageSource);
            if (tileset.texture) tileset.texture->retain();
        }
        if (tileset.texture) findOpaqueTiles(tileset);
        else
            logAt(LogLevel::Warning, "TMX: layer \"%s\" of \"%s\": tileset \"%s\" has no picture; its tiles are not drawn",
                  name_.c_str(), mapInfo->getFilename().c_str(), info->name.c_str());
        // How far a tile bigger than the grid (or shifted) reaches into other cells.
        overhangColumns_ = std::max(overhangColumns_,
            cellsReached(info->tileSize.width + std::fabs(info->tileOffset.x), tileSize_.width, layerInfo.columns) - 1);
        // Tiles 96 high on a grid of 32 reach 3 cells, an overhang of 2; tiles 32 high shifted by
        // 8 cover 40, so 1. The largest value over the used tilesets is kept, since draw() picks
        // its range before it looks at any tile.
        overhangRows_ = std::max(overhangRows_,
            cellsReached(info->tileSize.height + std::fabs(info->tileOffset.y), tileSize_.height, layerInfo.rows) - 1);
        // A tileset without a picture is entered too: its gids stay valid for setTileGID(), and
        // draw() skips them.
        tilesets_.push_back(tileset);
    }
    return true;
}

// Marks the tiles whose every texel has full alpha, so that draw() can switch blending off for
// them. Each early return leaves the list empty, and isOpaque() then answers false, so those tiles
// are simply blended.
void TMXLayer::findOpaqueTiles(Tileset& tileset) const
{
    Texture2D* texture = tileset.texture;
    const TMXTilesetInfo& info = *tileset.info;
    const int width = texture->getPixelsWide(), height = texture->getPixelsHigh();
    // A file may claim any tile size, margin or spacing: only sane ones inside the picture.
    const float tileW = info.tileSize.width, tileH = info.tileSize.height;
    // The size tests are written as negated ranges so that NaN is refused as well.
    if (width <= 0 || height <= 0 || !(tileW >= 1 && tileW <= width) || !(tileH >= 1 && tileH <= height) ||
        info.margin < 0 || info.margin > width || info.spacing < 0 || info.spacing > width)
        return;
    const int tileWidth = static_cast<int>(tileW), tileHeight = static_cast<int>(tileH);
    // How many tiles the picture holds; a file's tile count beyond that is not believed.
    const int perRow = std::max(1, (width - 2 * info.margin + info.spacing) / (tileWidth + info.spacing));
    // The last tile has no spacing after it, so one spacing is added back: a height of 70 with no
    // margin, spacing 2 and tiles of 16 gives 72 / 18 = 4.
    const int perColumn = std::max(1, (height - 2 * info.margin + info.spacing) / (tileHeight + info.spacing));
    long long count = static_cast<long long>(perRow) * perColumn;
    if (info.tileCount > 0) count = std::min<long long>(count, info.tileCount);
    // The cap bounds the scan. A larger tileset keeps no flags and is drawn blended.
    if (count <= 0 || count > 65536) return;

    // Once drawn, a file-backed picture keeps no pixels: read it again for this look.
    const bool reread = texture->pixels().empty();
    const std::vector<uint8_t>* pixels = reread ? texture->pixelsForUpload() : &texture->pixels();
    // Four bytes per texel; the buffer must cover the whole picture before the loops index into
    // it.
    if (pixels && pixels->size() >= static_cast<std::size_t>(width) * height * 4) {
        tileset.opaqueTiles.assign(static_cast<std::size_t>(count), false);
        for (long long local = 0; local < count; ++local) {
            // The real picture width is passed, as in draw(), so both work out the same tiles per
            // row. Otherwise a flag could describe a different tile from the one drawn.
            const Rect rect = info.rectForGID(info.firstGid + static_cast<uint32_t>(local), static_cast<float>(width));
            if (!(rect.origin.x >= 0 && rect.origin.y >= 0 && rect.origin.x + tileWidth <= width &&
                  rect.origin.y + tileHeight <= height))
                continue;
            const int x0 = static_cast<int>(rect.origin.x), y0 = static_cast<int>(rect.origin.y);
            // Linear filtering reads one texel beyond the tile's edge.
            const int left = std::max(0, x0 - 1), top = std::max(0, y0 - 1);
            // Right and bottom are exclusive. A 32 wide tile at x = 64 is examined from 63 up to
            // and including 96, and less at the picture's border.
            const int right = std::min(width, x0 + tileWidth + 1), bottom = std::min(height, y0 + tileHeight + 1);
            bool opaque = true;
            for (int y = top; y < bottom && opaque; ++y) {
                const uint8_t* texel = pixels->data() + (static_cast<std::size_t>(y) * width + left) * 4;
                for (int x = left; x < right; ++x, texel += 4)
                    if (texel[3] != 255) {
                        opaque = false;
                        break;
                    }
            }
            tileset.opaqueTiles[static_cast<std::size_t>(local)] = opaque;
        }
    }
    // Pixels that were fetched only for this scan are given back; those the texture already held
    // are left alone.
    if (reread && pixels) texture->pixelsUploaded();
}

bool TMXLayer::Tileset::isOpaque(uint32_t id) const
{
    // For an id below firstGid this subtraction wraps to a huge number, which is why the result
    // also tests id itself. Tiles beyond the examined ones count as not opaque.
    const uint32_t local = id - info->firstGid;
    return id >= info->firstGid && local < opaqueTiles.size() && opaqueTiles[local];
}

uint32_t TMXLayer::tileGIDAt(const Vec2& tileCoord, uint32_t* flags) const
{
    int column = static_cast<int>(tileCoord.x), row = static_cast<int>(tileCoord.y);
    if (flags) *flags = 0;
    // The sign is tested on the float, because -0.5 would be cast to column 0. Outside the layer
    // both the gid and the flags come back as 0.
    if (tileCoord.x < 0 || tileCoord.y < 0 || column >= layerSize_.width || row >= layerSize_.height) return 0;
    // Rows are stored one after the other from the top: column 3 of row 2 in a layer 10 wide is
    // entry 23.
    uint32_t gid = tiles_[static_cast<std::size_t>(row) * static_cast<std::size_t>(layerSize_.width) + column];
    if (flags) *flags = gid & tmx::FlagsMask;
    return gid & tmx::GidMask;
}

void TMXLayer::setTileGID(uint32_t gid, const Vec2& tileCoord)
{
    int column = static_cast<int>(tileCoord.x), row = static_cast<int>(tileCoord.y);
    if (tileCoord.x < 0 || tileCoord.y < 0 || column >= layerSize_.width || row >= layerSize_.height) return;
    uint32_t id = gid & tmx::GidMask;
    // Id 0 empties the cell and needs no tileset.
    if (id != 0) {
        const TMXTilesetInfo* info = mapInfo_->tilesetForGID(id);
        // Being in the map is not enough. Only tilesets collected at initialisation have a
        // texture, opaque flags and a share in the overhang, so other gids are refused and the
        // cell keeps its tile.
        bool known = std::any_of(tilesets_.begin(), tilesets_.end(), [&](const Tileset& t) { return t.info == info; });
        if (!info || !known) {
            logAt(LogLevel::Warning, "TMX: layer \"%s\": gid %u is not in a tileset this layer draws", name_.c_str(), id);
            return;
        }
    }
    // The gid is stored together with its flip bits, which draw() reads back.
    tiles_[static_cast<std::size_t>(row) * static_cast<std::size_t>(layerSize_.width) + column] = gid;
}

Vec2 TMXLayer::positionAt(const Vec2& tileCoord) const
{
    // Gives the lower-left corner of the cell. Tile rows count down from the top while y points
    // up: with 10 rows of 32, row 0 lies at y = 288 and row 9 at 0. Coordinates are not checked
    // against the layer's size.
    return Vec2(std::floor(tileCoord.x) * tileSize_.width,
                (layerSize_.height - 1 - std::floor(tileCoord.y)) * tileSize_.height);
}

String* TMXLayer::propertyNamed(std::string_view name) const
{
    return properties_->valueForKey(name);
}

const TMXLayer::Tileset* TMXLayer::tilesetFor(uint32_t id, const Tileset* hint) const
{
    // Tilesets are sorted by first gid: the owner is the last one starting at or before id.
    auto owns = [&](const Tileset* t) {
        if (t->info->firstGid > id || !t->info->containsGID(id)) return false;
        // The pointer step needs t to be an element of tilesets_, so a hint must come from there
        // as well.
        const Tileset* next = t + 1;
        return next == tilesets_.data() + tilesets_.size() || next->info->firstGid > id;
    };
    // Neighbouring cells often share a tileset, so the previous owner is tried before the search.
    if (hint && owns(hint)) return hint;
    for (const Tileset& tileset : tilesets_)
        if (owns(&tileset)) return &tileset;
    return nullptr;
}

void TMXLayer::flush(Renderer& renderer, Texture2D* texture, const BlendFunc& blend)
{
    // An empty chunk costs no draw call, so callers may flush on any change of state.
    if (chunkCount_ > 0) renderer.drawQuads(texture, blend, chunk_, chunkCount_);
    chunkCount_ = 0;
}

void TMXLayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    // Reset before the early returns, so a layer that draws nothing reports 0.
    tilesDrawn_ = 0;
    int columns = static_cast<int>(layerSize_.width), rows = static_cast<int>(layerSize_.height);
    if (tilesets_.empty() || columns <= 0 || rows <= 0 || getDisplayedOpacity() == 0) return;

    // The window (or the picture being drawn into) in the layer's space decides which cells
    // can show.
    int firstColumn = 0, lastColumn = columns - 1, firstRow = 0, lastRow = rows - 1;
    Rect shown;
    if (!renderer.targetArea(shown)) {
        const Size window = Director::getInstance()->getWinSize();
        shown = Rect(0, 0, window.width, window.height);
    }
    if (shown.size.width > 0 && shown.size.height > 0) {
        Rect visible = nodeToWorld.inverted().apply(shown);
        // Tiles grow to the right from their cell, so a large tile left of the view can still
        // reach into it; the range starts that many columns earlier.
        firstColumn = std::max(0, floorDiv(visible.getMinX(), tileSize_.width) - overhangColumns_);
        lastColumn = std::min(columns - 1, floorDiv(visible.getMaxX(), tileSize_.width));
        firstRow = std::max(0, rows - 1 - floorDiv(visible.getMaxY(), tileSize_.height));
        // Rows are turned over here: with 10 rows of 32 and a visible y from 64 to 160, the first
        // row is 9 - 5 = 4 and the last 9 - 2 = 7. Tiles also grow upwards, so rows below the view
        // are added by the overhang.
        lastRow = std::min(rows - 1, rows - 1 - floorDiv(visible.getMinY(), tileSize_.height) + overhangRows_);
    }
    if (firstColumn > lastColumn || firstRow > lastRow) return;

    const Color3B& tint = getDisplayedColor();
    uint8_t opacity = getDisplayedOpacity();
    const Tileset* current = nullptr;
    Color4B color;
    BlendFunc blend, blended;
    float textureWidth = 1, textureHeight = 1;

    for (int row = firstRow; row <= lastRow; ++row) {
        const uint32_t* line = tiles_.data() + static_cast<std::size_t>(row) * columns;
        float cellBottom = (rows - 1 - row) * tileSize_.height;
        for (int column = firstColumn; column <= lastColumn; ++column) {
            uint32_t gid = line[column];
            uint32_t id = gid & tmx::GidMask;
            if (id == 0) continue;
            const Tileset* owner = tilesetFor(id, current);
            if (!owner || !owner->texture) continue;
            if (owner != current) {
                // Quads in the chunk share one texture and blend, so they must leave before either
                // changes.
                if (current) flush(renderer, current->texture, blend);
                current = owner;
                Texture2D* texture = current->texture;
                bool premultiplied = texture->hasPremultipliedAlpha();
                blended = premultiplied ? BlendFunc::alphaPremultiplied() : BlendFunc::alphaNonPremultiplied();
                blend = blended;
                // With premultiplied alpha the vertex colour has to carry the opacity in all
                // channels; otherwise only alpha holds it and the blend function applies it.
                color = premultiplied ? Color4B(scaled(tint.r, opacity), scaled(tint.g, opacity), scaled(tint.b, opacity), opacity)
                                      : Color4B(tint, opacity);
                textureWidth = static_cast<float>(texture->getPixelsWide());
                textureHeight = static_cast<float>(texture->getPixelsHigh());
            }
            // Blending is dropped only when the layer itself is fully opaque too. At opacity 254
            // even a solid tile must mix with what lies under it.
            const BlendFunc wanted = opacity == 255 && current->isOpaque(id) ? kOpaqueTile : blended;
            if (wanted != blend) {
                flush(renderer, current->texture, blend);
                blend = wanted;
            }
            const TMXTilesetInfo& info = *current->info;
            Rect source = info.rectForGID(id, textureWidth);
            // Texture coordinates are fractions of the picture: a tile from x = 32 to 64 in a
            // picture 256 wide spans 0.125 to 0.25.
            float left = source.origin.x / textureWidth, right = (source.origin.x + source.size.width) / textureWidth;
            float top = source.origin.y / textureHeight, bottom = (source.origin.y + source.size.height) / textureHeight;

            // The tile stands on its cell's lower-left corner, shifted by the tileset offset.
            float x0 = column * tileSize_.width + info.tileOffset.x;
            float y0 = cellBottom - info.tileOffset.y;
            float x1 = x0 + info.tileSize.width, y1 = y0 + info.tileSize.height;

            // There is room for this quad because the chunk is flushed below as soon as it is
            // full.
            Quad& quad = chunk_[chunkCount_++];
            quad.bl.position = nodeToWorld.apply(Vec2(x0, y0));
            quad.br.position = nodeToWorld.apply(Vec2(x1, y0));
            quad.tl.position = nodeToWorld.apply(Vec2(x0, y1));
            quad.tr.position = nodeToWorld.apply(Vec2(x1, y1));
            quad.bl.color = quad.br.color = quad.tl.color = quad.tr.color = color;
            // Picture corners; Tiled applies the diagonal flip (axis swap) first, then
            // the horizontal and vertical flips.
            Vec2 tl(left, top), tr(right, top), bl(left, bottom), br(right, bottom);
            // Swapping these two mirrors the picture along the diagonal from top left to bottom
            // right. Together with the horizontal flip this turns the tile a quarter clockwise:
            // the picture's top left ends up at the top right.
            if (gid & tmx::FlippedDiagonally) std::swap(tr, bl);
            if (gid & tmx::FlippedHorizontally) {
                std::swap(tl, tr);
                std::swap(bl, br);
            }
            if (gid & tmx::FlippedVertically) {
                std::swap(tl, bl);
                std::swap(tr, br);
            }
            quad.tl.texCoord = tl;
            quad.tr.texCoord = tr;
            quad.bl.texCoord = bl;
            quad.br.texCoord = br;
            ++tilesDrawn_;
            if (chunkCount_ == ChunkSize) flush(renderer, current->texture, blend);
        }
    }
    // Sends the remainder. Without a current tileset no quad was made.
    if (current) flush(renderer, current->texture, blend);
}

} // namespace engine
